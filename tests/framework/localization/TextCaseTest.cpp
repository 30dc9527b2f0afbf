/*
 * Runs ApplyCase over a table of inputs, one named test per row, and compares the whole converted
 * string. The rows set plain modes against the Smart ones, whose results also depend on
 * angle-bracket tags in the text. Several inputs hold accented, Cyrillic or Greek letters, so a
 * conversion that handles ASCII alone fails here.
 */
#include "framework/localization/TextCase.hpp"

#include <gtest/gtest.h>

namespace {

struct CaseRow {
    const char* name;
    std::string text;
    // May hold a value outside the enum: the row that casts 9 expects the text back unchanged.
    TextCase textCase;
    std::string expected;
};

class CaseTable : public ::testing::TestWithParam<CaseRow> {};

TEST_P(CaseTable, Converts) {
    EXPECT_EQ(ApplyCase(GetParam().text, GetParam().textCase), GetParam().expected);
}

// Input of two rows and expected output of the lower-case one, so editing it changes three rows at
// once.
const std::string kTwoTags = "get <sprite name=coin> coins and <sprite name=gem> gems";

// The lambda at the end turns each row's name into the test name, so names must be unique and free
// of spaces. A result can be longer than its input: ß becomes SS, and İ becomes i followed by
// U+0307. Capitalized and TitleCase raise first letters and leave the rest, so "dOLLAR" gives
// "DOLLAR", not "Dollar".
INSTANTIATE_TEST_SUITE_P(
    TextCase, CaseTable,
    ::testing::Values(CaseRow{"AsIs", "mIxed Text", TextCase::AsIs, "mIxed Text"},
                      CaseRow{"OutOfRangeIsAsIs", "mIxed", static_cast<TextCase>(9), "mIxed"},
                      CaseRow{"Upper", "straße über", TextCase::UPPERCASE, "STRASSE ÜBER"},
                      CaseRow{"UpperCyrillicGreek", "привет γειά", TextCase::UPPERCASE, "ПРИВЕТ ΓΕΙΆ"},
                      CaseRow{"Lower", "ÉCOLE Iİ", TextCase::lowercase, "école ii\u0307"},
                      CaseRow{"Capitalized", "élan VITAL", TextCase::Capitalized, "Élan VITAL"},
                      CaseRow{"CapitalizedEmpty", "", TextCase::Capitalized, ""},
                      CaseRow{"SmartCapitalizedEmpty", "", TextCase::Smart_Capitalized, ""},
                      CaseRow{"Title", "one dOLLAR óra", TextCase::TitleCase, "One DOLLAR Óra"},
                      CaseRow{"SmartUpperKeepsTag", "win <sprite name=gem> now", TextCase::SMART_UPPERCASE,
                              "WIN <sprite name=gem> NOW"},
                      CaseRow{"SmartUpperTwoTags", kTwoTags, TextCase::SMART_UPPERCASE,
                              "GET <sprite name=coin> COINS AND <sprite name=gem> GEMS"},
                      CaseRow{"SmartLowerTwoTags", "GET <sprite name=coin> COINS AND <sprite name=gem> GEMS",
                              TextCase::smart_lowercase, kTwoTags},
                      // Only an upper-case form of the tag is put back; the title-cased tag stays converted.
                      CaseRow{"SmartTitleTwoTags", kTwoTags, TextCase::Smart_TitleCase,
                              "Get <Sprite Name=Coin> Coins And <Sprite Name=Gem> Gems"},
                      CaseRow{"SmartCapitalized", "tap <sprite a> now", TextCase::Smart_Capitalized,
                              "Tap <sprite a> now"},
                      CaseRow{"SmartWithoutTags", "just words", TextCase::SMART_UPPERCASE, "JUST WORDS"}),
    [](const ::testing::TestParamInfo<CaseRow>& row) { return row.param.name; });

} // namespace
