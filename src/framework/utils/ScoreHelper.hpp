#pragma once

#include <string>
#include <string_view>

// Turns score report codes back into the short texts the leaderboard shows, and names the
// group counts of big numbers ("K", "M", "B", then letters).
namespace ScoreHelper {

// Texts that are not 12 characters long (legacy plain scores, empty texts) come back as
// they are; a code with a bad group prefix is read with no groups, after reporting an error.
std::string DecodeLeaderboardScore(std::string_view text);

// The suffix for a number of dropped three-digit groups: "" for none, then "K", "M", "B",
// one letter for 4 to 29 and two letters from 30 on.
std::string CalculateSuffix(int groupCount);
inline std::string GetSuffixForIndex(int groupCount) {
    return CalculateSuffix(groupCount);
}

// Letters of the suffixes: index 0 is "a"; index 11 is "L", so that it cannot be read as a 1.
// An index outside 0..25 reports an error and gives "".
std::string GetLetterForIndex(int index);

// Signed decimal digits with a comma between each group of three, the way score texts
// show numbers whatever the machine's locale.
std::string GroupThousands(std::string_view decimal);

} // namespace ScoreHelper
