/*
 * Checks how a twelve-character leaderboard code is turned back into readable text, and the pieces
 * used for it. The first three characters give the number of dropped groups, which selects a
 * suffix; the other nine give the leading digits, shown with commas. Bad input never throws in
 * these cases: it is returned unchanged, read as zero or reported as an error, and the fixture's
 * list of errors tells these outcomes apart.
 */
#include "framework/utils/ScoreHelper.hpp"

#include "framework/utils/ErrorCapture.hpp"

#include <gmock/gmock.h>
#include <limits>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScoreHelperTest : public ErrorCapture {};

// Zeros in front of the leading part vanish. The space before the suffix stays even without one,
// hence "1,234 " for zero groups.
TEST_F(ScoreHelperTest, DecodesCodesIntoGroupedLeadingPartAndSuffix) {
    const struct {
        const char* code;
        const char* display;
    } rows[] = {
        {"100000001234", "1,234 "},         {"100000000000", "0 "},          {"100999999999", "999,999,999 "},
        {"101001000000", "1,000,000 K"},    {"101001234567", "1,234,567 K"}, {"102001000000", "1,000,000 M"},
        {"103001000000", "1,000,000 B"},    {"104001000000", "1,000,000 a"}, {"199001000000", "1,000,000 cr"},
        {"200999999999", "999,999,999 cs"}, {"201000012345", "12,345 ct"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ScoreHelper::DecodeLeaderboardScore(row.code), row.display) << row.code;
    }
    EXPECT_THAT(errors, IsEmpty());
}

// Length is counted in characters, not bytes: the last text has twelve bytes but only eleven
// characters.
TEST_F(ScoreHelperTest, ShowsTextsOfAnotherLengthUnchanged) {
    for (const char* text : {"", "1234", "10000000123", "1000000012345", "é0000001234"}) {
        EXPECT_EQ(ScoreHelper::DecodeLeaderboardScore(text), text);
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ScoreHelperTest, BadGroupPrefixIsReportedAndReadAsNoGroups) {
    for (const char* code : {"099000001234", "abc000001234", "+00000001234", "1-1000001234"}) {
        // Errors pile up over the whole test, so they are cleared to expect exactly one for each
        // code.
        errors.clear();
        EXPECT_EQ(ScoreHelper::DecodeLeaderboardScore(code), "1,234 ") << code;
        EXPECT_THAT(errors, ElementsAre(std::string("Invalid letterDigits parse for score: ") + code));
    }
}

TEST_F(ScoreHelperTest, UnreadableDigitsAreReadAsZeroWithoutError) {
    EXPECT_EQ(ScoreHelper::DecodeLeaderboardScore("1xx000001234"), "1,234 ");
    // The prefix 101 is still good and gives K; only the leading part falls back to 0.
    EXPECT_EQ(ScoreHelper::DecodeLeaderboardScore("10112345678x"), "0 K");
    // Twelve characters but thirteen bytes: cut by characters, so the leading part stays whole.
    EXPECT_EQ(ScoreHelper::DecodeLeaderboardScore("1é0000001234"), "1,234 ");
    EXPECT_THAT(errors, IsEmpty());
}

// Groups 4 to 29 take one letter, at index groups - 4. From 30 on there are two: 100 - 30 = 70 = 2
// * 26 + 18, which gives "c" and "s". The letter at index 11 is a capital L in both positions.
TEST_F(ScoreHelperTest, SuffixLadder) {
    const struct {
        int groups;
        const char* suffix;
    } rows[] = {
        {0, ""},   {1, "K"},   {2, "M"},   {3, "B"},   {4, "a"},   {14, "k"},   {15, "L"},   {16, "m"},
        {29, "z"}, {30, "aa"}, {41, "aL"}, {55, "az"}, {56, "ba"}, {100, "cs"}, {705, "zz"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ScoreHelper::CalculateSuffix(row.groups), row.suffix) << row.groups;
        EXPECT_EQ(ScoreHelper::GetSuffixForIndex(row.groups), row.suffix) << row.groups;
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ScoreHelperTest, LetterIndexOutsideAlphabetIsReported) {
    EXPECT_EQ(ScoreHelper::GetLetterForIndex(0), "a");
    EXPECT_EQ(ScoreHelper::GetLetterForIndex(11), "L");
    EXPECT_EQ(ScoreHelper::GetLetterForIndex(25), "z");
    EXPECT_EQ(ScoreHelper::GetLetterForIndex(26), "");
    EXPECT_EQ(ScoreHelper::GetLetterForIndex(-1), "");
    // Past "zz" the first letter falls off the alphabet; the second one still shows.
    EXPECT_EQ(ScoreHelper::CalculateSuffix(706), "a");
    // A negative count goes through the single-letter branch, so the index reported is -1 - 4 =
    // -5.
    EXPECT_EQ(ScoreHelper::CalculateSuffix(-1), "");
    EXPECT_THAT(errors, ElementsAre("Invalid index: 26", "Invalid index: -1", "Invalid index: 26",
                                    "Invalid index: -5"));
}

TEST_F(ScoreHelperTest, ExtremeGroupCountsDoNotOverflow) {
    EXPECT_EQ(ScoreHelper::CalculateSuffix(std::numeric_limits<int>::min()), "");
    // The lowest int minus 4 does not fit in an int, so the index has to be computed in a wider
    // type.
    EXPECT_THAT(errors, ElementsAre("Invalid index: -2147483652"));
}

// The minus sign is not counted as a digit; otherwise "-123" would become "-,123".
TEST(GroupThousandsTest, PutsCommasBetweenGroupsOfThree) {
    const struct {
        const char* digits;
        const char* grouped;
    } rows[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1,000"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"-1234", "-1,234"},
        {"-123", "-123"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ScoreHelper::GroupThousands(row.digits), row.grouped);
    }
}

} // namespace
