/*
 * Checks how a number of no-ads days is turned into English text, first as the bare duration and
 * then placed in a format with its own letter case.
 */
#include "ads/ui/UIText_NoAdsDuration.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// In the shipped English texts.
TEST(NoAdsTextsTest, ADurationReadsInItsLargestWholeUnit) {
    LanguageVariable language{"language", SystemLanguage::English};
    LocalizationSystem localization(language, nullptr);
    struct Case {
        int days;
        std::optional<std::string> text;
    };
    // The largest unit that divides the days evenly wins: 420 is no whole number of years but 14
    // times 30, so it reads as months, while 84 fits only weeks and 10 falls back to days. 9999
    // stands apart, and 0 gives no text.
    for (const Case& c :
         {Case{9999, "Forever"}, Case{9998, "9998 days"}, Case{730, "2 years"}, Case{365, "1 year"},
          Case{420, "14 months"}, Case{90, "3 months"}, Case{60, "2 months"}, Case{30, "1 month"},
          Case{84, "12 weeks"}, Case{14, "2 weeks"}, Case{7, "1 week"}, Case{10, "10 days"}, Case{1, "1 day"},
          Case{0, std::nullopt}}) {
        EXPECT_EQ(UIText_NoAdsDuration::DurationText(localization, c.days, TextCase::AsIs, "{0}"), c.text)
            << c.days;
    }
    EXPECT_EQ(UIText_NoAdsDuration::DurationText(localization, 7, TextCase::UPPERCASE, "No ads: {0}"),
              "No ads: 1 WEEK")
        << "the format and the unit's case apply, but never to forever";
    EXPECT_EQ(UIText_NoAdsDuration::DurationText(localization, 9999, TextCase::UPPERCASE, "No ads: {0}"),
              "Forever");
}

} // namespace
