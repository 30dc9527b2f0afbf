#pragma once

#include "platform/BigInteger.hpp"

#include <string>

// Short forms of scores that outgrow what services and screens take.
namespace BigIntegerExtensions {

// The 12-digit score report code: 100 + the number of three-digit groups dropped, then the
// leading nine digits zero-padded. Codes compare as text in the order of their scores.
// Scores that cannot be coded report an error: a negative score is coded as 0, and a score
// of more than 2706 digits as the largest code, "999999999999".
std::string FormatValueForScoreReport(const platform::BigInteger& score);

// The score with thousands separators; past nine digits, its leading part followed by a
// space and the suffix of the dropped groups ("1,234,567 K"). A negative score reads as its
// magnitude with a minus sign in front.
std::string FormatValueForScoreDisplay(const platform::BigInteger& score);

} // namespace BigIntegerExtensions
