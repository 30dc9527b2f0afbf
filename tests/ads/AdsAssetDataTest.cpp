/*
 * Checks that the ads data shipped with the game loads without a warning, and that malformed data
 * is refused as a whole with one logged error. Both paths are watched through a log capture with
 * the Ads channel open, so a silent fallback would not pass as a good load.
 */
#include "ads/AdsAssetData.hpp"

#include "engine/Resources.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <gtest/gtest.h>

namespace {

TEST(AdsAssetDataTest, TheShippedDataNamesUnitsAndKeysForEveryVariable) {
    // Opened before loading, since the empty capture below proves something only while warnings
    // can reach it.
    OpenLogChannels channels{{"Ads"}, LogLevel::Warn};
    LogCapture log;
    const AdsAssetData data = AdsAssetData::Load(engine::Resources(engine::Resources::DefaultRoot()));
    EXPECT_TRUE(log.TakeLines().empty());
    EXPECT_FALSE(data.units.interstitial.empty());
    EXPECT_FALSE(data.units.rewarded.empty());
    EXPECT_FALSE(data.units.banner.empty());
    EXPECT_EQ(data.noAdsTimerKey, "PlayerData_NoAdsTimer");
    EXPECT_EQ(data.adSystemConfigKey, "ad_system_config");
}

struct BadDataCase {
    const char* name;
    const char* text;
    const char* error;
};

class AdsAssetDataRefusalTest : public ::testing::TestWithParam<BadDataCase> {};

TEST_P(AdsAssetDataRefusalTest, IsRefusedWithAnErrorAndTheBuiltInValuesStandIn) {
    OpenLogChannels channels{{"Ads"}, LogLevel::Warn};
    LogCapture log;
    // A refusal gives back no value at all, so no half-read data can reach a caller.
    EXPECT_FALSE(AdsAssetData::FromJson(GetParam().text).has_value());
    EXPECT_EQ(log.TakeLines(),
              std::vector<LoggedLine>{ErrorLine(std::string("[ADS] [AdsAssetData] ") + GetParam().error)});
}

// SharedKey sets a single key and still clashes, because members left out keep their built-in
// values and the check for duplicates runs over the combined set.
INSTANTIATE_TEST_SUITE_P(
    Files, AdsAssetDataRefusalTest,
    ::testing::Values(BadDataCase{"NotJson", "{units",
                                  "the ads data is not a JSON object of the expected form"},
                      BadDataCase{"WrongType", R"({"noAdsTimerKey": 5})",
                                  "the ads data is not a JSON object of the expected form"},
                      BadDataCase{"EmptyKey", R"({"boughtNoAdsKey": ""})", "an ads variable has no key"},
                      BadDataCase{"SharedKey", R"({"boughtNoAdsKey": "PlayerData_NoAdsTimer"})",
                                  "two ads variables share the key PlayerData_NoAdsTimer"},
                      BadDataCase{"UnitWithoutId", R"({"units": {"banner": [{"is_high_cpm": false}]}})",
                                  "an ad unit has no id"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
