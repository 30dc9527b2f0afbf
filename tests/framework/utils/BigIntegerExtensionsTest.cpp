/*
 * Checks how a big score becomes a twelve-digit report code and a short display text. A code is
 * 100 plus the number of dropped three-digit groups, followed by the leading digits padded to
 * nine. Tables pin the boundaries and limits, while seeded random scores test ordering and
 * agreement with ScoreHelper's decoder. The fixture gathers reported errors, so a test can also
 * demand that there were none.
 */
#include "framework/utils/BigIntegerExtensions.hpp"

#include "framework/utils/ErrorCapture.hpp"
#include "framework/utils/ScoreHelper.hpp"

#include <algorithm>
#include <gmock/gmock.h>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::BigInteger;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

BigInteger PowerOfTen(unsigned exponent) {
    return BigInteger("1" + std::string(exponent, '0'));
}

class BigIntegerExtensionsTest : public ErrorCapture {};

// Groups are dropped only until at most nine digits remain: 1234567890 loses one group, giving 101
// and 001234567. The prefix tops out at 899 groups, so 899 * 3 + 9 = 2706 digits is the longest
// score that fits.
TEST_F(BigIntegerExtensionsTest, ReportCodeKeepsGroupCountAndLeadingDigits) {
    const struct {
        BigInteger score;
        const char* code;
    } rows[] = {
        {0, "100000000000"},
        {1234, "100000001234"},
        {999999999, "100999999999"},
        {1000000000, "101001000000"},
        {1234567890, "101001234567"},
        {BigInteger("999999999999"), "101999999999"},
        {PowerOfTen(12), "102001000000"},
        {PowerOfTen(15), "103001000000"},
        {PowerOfTen(18), "104001000000"},
        {PowerOfTen(303), "199001000000"},
        {PowerOfTen(304), "199010000000"},
        {PowerOfTen(306), "200001000000"},
        {PowerOfTen(2703), "999001000000"},
        {PowerOfTen(2705), "999100000000"},
        {PowerOfTen(2706) - 1, "999999999999"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(BigIntegerExtensions::FormatValueForScoreReport(row.score), row.code) << row.score;
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(BigIntegerExtensionsTest, NegativeScoreIsReportedAndCodedAsZero) {
    EXPECT_EQ(BigIntegerExtensions::FormatValueForScoreReport(-1234), "100000000000");
    EXPECT_THAT(errors, ElementsAre("Negative score cannot be reported: -1234"));
}

TEST_F(BigIntegerExtensionsTest, ScoreBeyondThreeDigitGroupFieldGetsLargestCode) {
    EXPECT_EQ(BigIntegerExtensions::FormatValueForScoreReport(PowerOfTen(2706)), "999999999999");
    EXPECT_THAT(errors, ElementsAre("Score too large to report: 2707 digits"));
}

// Dropped digits are cut off, not rounded, so 999999999999 shows as 999,999,999 K. The minus sign
// does not count towards the nine digits.
TEST_F(BigIntegerExtensionsTest, DisplayShortensPastNineDigits) {
    const struct {
        BigInteger score;
        const char* display;
    } rows[] = {
        {0, "0"},
        {1000, "1,000"},
        {123456789, "123,456,789"},
        {1234567890, "1,234,567 K"},
        {BigInteger("999999999999"), "999,999,999 K"},
        {PowerOfTen(12), "1,000,000 M"},
        {PowerOfTen(51), "1,000,000 L"},
        {-1234, "-1,234"},
        {-123456789, "-123,456,789"},
        {-1234567890, "-1,234,567 K"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(BigIntegerExtensions::FormatValueForScoreDisplay(row.score), row.display) << row.score;
    }
    EXPECT_THAT(errors, IsEmpty());
}

// Random scores from one digit up to past the largest codable size (2706 digits).
std::vector<BigInteger> RandomScores() {
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 2750);
    std::vector<BigInteger> scores;
    for (int i = 0; i < 600; ++i) {
        // Short numbers are where the group boundaries sit, so they get a share of their own.
        const int digits = i % 3 == 0 ? 1 + i % 40 : length(random);
        // The first digit is 1 to 9, so there is no leading zero and the number really has the
        // chosen length.
        std::string text(1, static_cast<char>('1' + digit(random) % 9));
        for (int k = 1; k < digits; ++k) {
            text.push_back(static_cast<char>('0' + digit(random)));
        }
        scores.emplace_back(text);
    }
    std::ranges::sort(scores);
    return scores;
}

TEST_F(BigIntegerExtensionsTest, CodesOfIncreasingScoresSortAsText) {
    const std::vector<BigInteger> scores = RandomScores();
    std::vector<std::string> codes;
    for (const BigInteger& score : scores) {
        codes.push_back(BigIntegerExtensions::FormatValueForScoreReport(score));
        // Text order can match number order only while the codes are equally long, so a wrong
        // length ends the test.
        ASSERT_EQ(codes.back().size(), 12u) << score;
    }
    for (std::size_t i = 1; i < codes.size(); ++i) {
        // Equal codes are allowed: scores that differ only in dropped digits share one, and so do
        // scores past 2706 digits.
        EXPECT_LE(codes[i - 1], codes[i]) << scores[i - 1] << " then " << scores[i];
    }
}

TEST_F(BigIntegerExtensionsTest, DecodedCodeReadsLikeTheDisplay) {
    for (const BigInteger& score : RandomScores()) {
        // Below ten digits the decoder leaves a trailing space that the display lacks. From
        // 10^2124 on, more than 705 groups are dropped, the suffix runs past "zz" and errors would
        // be reported.
        if (score < PowerOfTen(9) || score >= PowerOfTen(9 + 3 * 705)) {
            continue;
        }
        EXPECT_EQ(ScoreHelper::DecodeLeaderboardScore(BigIntegerExtensions::FormatValueForScoreReport(score)),
                  BigIntegerExtensions::FormatValueForScoreDisplay(score))
            << score;
    }
    EXPECT_THAT(errors, IsEmpty());
}

} // namespace
