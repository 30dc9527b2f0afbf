/*
 * Turns scores of any size into a twelve-digit report code or a short grouped text. Both cut the
 * low digits through Shorten, without rounding. The code puts the group count before the
 * zero-padded leading digits, so a larger score never gets a smaller code.
 */
#include "framework/utils/BigIntegerExtensions.hpp"

#include "framework/logging/LogChannel.hpp"
#include "framework/utils/ScoreHelper.hpp"

namespace BigIntegerExtensions {
namespace {

constexpr std::size_t kLeadingDigits = 9;
// The group field has three digits holding 100 + groups.
constexpr std::size_t kMaxGroupCount = 899;
constexpr std::string_view kLargestCode = "999999999999";

// The view points into the caller's digit string, which must outlive it.
struct ShortForm {
    std::string_view leadingDigits;
    std::size_t groupCount = 0;
};

// Drops whole three-digit groups until at most nine digits lead, keeping at least seven.
ShortForm Shorten(std::string_view digits) {
    if (digits.size() <= kLeadingDigits) {
        return {digits, 0};
    }
    // Rounds up: 10 digits drop one group and leave 7, 12 drop one and leave 9, 13 drop two and
    // leave 7.
    const std::size_t groupCount = (digits.size() - kLeadingDigits + 2) / 3;
    return {digits.substr(0, digits.size() - 3 * groupCount), groupCount};
}

} // namespace

std::string FormatValueForScoreReport(const platform::BigInteger& score) {
    if (score < 0) {
        CoreLogger::Error("Negative score cannot be reported: " + platform::ToString(score));
        return FormatValueForScoreReport(0);
    }
    const std::string digits = platform::ToString(score);
    const ShortForm form = Shorten(digits);
    if (form.groupCount > kMaxGroupCount) {
        CoreLogger::Error("Score too large to report: " + std::to_string(digits.size()) + " digits");
        return std::string(kLargestCode);
    }
    // 1234567890 drops one group, giving 101 and 001234567, so "101001234567"; zero gives
    // "100000000000".
    return std::to_string(100 + form.groupCount) +
           std::string(kLeadingDigits - form.leadingDigits.size(), '0') + std::string(form.leadingDigits);
}

std::string FormatValueForScoreDisplay(const platform::BigInteger& score) {
    // The sign is taken off first so that it isn't counted as a digit.
    const std::string digits = platform::ToString(platform::Abs(score));
    const ShortForm form = Shorten(digits);
    std::string text = ScoreHelper::GroupThousands(form.leadingDigits);
    if (score < 0) {
        text.insert(0, "-");
    }
    if (form.groupCount > 0) {
        text += " " + ScoreHelper::CalculateSuffix(static_cast<int>(form.groupCount));
    }
    return text;
}

} // namespace BigIntegerExtensions
