/*
 * Checks an attribution subsystem from its two sides: commands executed on the bus have to reach a
 * local attribution service under the right event names and values, and conversion callbacks have
 * to end up in a data variable or in the crash records. The fixture puts the subsystem on the bus
 * and hands it the service and variable that the tests read afterwards. Credentials are tested
 * without the fixture: they are read from settings, then searched for in the captured log.
 */
#include "analytics/AppsFlyerSubsystem.hpp"

#include "AnalyticsFixture.hpp"
#include "framework/services/ZentrixSystem.hpp"
#include "platform/Json.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Kestrion::Tallyworks::Analytics;
using Kestrion::Packages::Subsystem::Attribution::AttributionCommands;

namespace {

class AppsFlyerTest : public analyticstest::AnalyticsFixture {
protected:
    AppsFlyerTest() {
        // The list {1, 5} holds the ad click counts that are reported; the click test relies on 2
        // being absent from it.
        bus().AddSystem<AppsFlyerSubsystem>(service, data, KestrionGameConfig_AppsFlyer{{1, 5}});
    }

    // The cast is unchecked, so this holds only while the subsystem is the last entry in the bus's
    // list of systems.
    AppsFlyerSubsystem& adapter() { return static_cast<AppsFlyerSubsystem&>(*bus().Systems().back()); }

    // Members are initialised before the constructor body runs, so the service and the variable
    // exist by the time the subsystem is given them.
    platform::LocalAttributionService service{{"dev-key-123", "app-id-456"}, "ad-id"};
    AttributionDataVariable data{"attribution_data", std::nullopt};
};

TEST_F(AppsFlyerTest, PurchaseRevenueIsSentTwiceInInvariantText) {
    bus().Execute(
        AttributionCommands::TrackRevenueEvent_IAP,
        NamedPars{{"currency", std::string("EUR")}, {"revenue", 0.99f}, {"pack", std::string("gems_1")}});
    // The float 0.99f widened to double is about 0.9900000095, so the text "0.99" has to be made
    // from the float itself. The quantity of "1" is not among the sent parameters; the subsystem
    // adds it.
    const platform::AttributionValues expected = {
        {"af_currency", "EUR"}, {"af_revenue", "0.99"}, {"af_content_type", "gems_1"}, {"af_quantity", "1"}};
    ASSERT_EQ(service.Events().size(), 2U);
    EXPECT_EQ(service.Events()[0].name, "af_purchase");
    EXPECT_EQ(service.Events()[1].name, "revenue_roas");
    EXPECT_EQ(service.Events()[0].values, expected);
    EXPECT_EQ(service.Events()[1].values, expected);
}

TEST_F(AppsFlyerTest, AdRevenueAndClicks) {
    bus().Execute(AttributionCommands::TrackRevenueEvent_AD,
                  NamedPars{{"source", std::string("inter")},
                            {"adUnit", std::string("u1")},
                            {"network", std::string("Big Network")},
                            {"revenue", 0.0125},
                            {"currency", std::string("USD")}});
    // This command takes a bare number instead of named values. No currency is passed with it, yet
    // the event is expected to carry USD.
    bus().Execute(AttributionCommands::TrackRevenueEvent_AD_ROAS, 0.5);
    for (const int clicks : {1, 2, 5}) {
        bus().Execute(AttributionCommands::TrackAdClickEvent, NamedPars{{"clicks", clicks}});
    }
    ASSERT_EQ(service.AdRevenues().size(), 1U);
    EXPECT_EQ(service.AdRevenues()[0].network, "big_network");
    EXPECT_EQ(service.AdRevenues()[0].revenue, 0.0125);
    EXPECT_EQ(service.AdRevenues()[0].extra,
              (platform::AttributionValues{{"ad_unit", "u1"}, {"source", "inter"}}));
    // The ad revenue went to its own list, so the three events are the ROAS one and the clicks 1
    // and 5.
    ASSERT_EQ(service.Events().size(), 3U);
    EXPECT_EQ(service.Events()[0].values,
              (platform::AttributionValues{{"af_revenue", "0.5"}, {"af_currency", "USD"}}));
    EXPECT_EQ(service.Events()[1].name, "ad_click_1"); // 2 is not a configured count
    EXPECT_EQ(service.Events()[2].name, "ad_click_5");
    EXPECT_EQ(bus().Execute<std::string>(AttributionCommands::GetAdvertisingId), "ad-id");
}

TEST_F(AppsFlyerTest, AMissingNamedValueGoesBackToTheSender) {
    EXPECT_THROW(bus().Execute(AttributionCommands::TrackRevenueEvent_IAP,
                               NamedPars{{"currency", std::string("EUR")}}),
                 std::out_of_range);
    // The pack and the revenue were both left out. An empty list shows that the lookup failed
    // before either of the two purchase events went out.
    EXPECT_TRUE(service.Events().empty());
}

TEST_F(AppsFlyerTest, ConversionDataIsKeptAndBadDataReported) {
    adapter().OnConversionDataSuccess(
        R"({"media_source":"Some_Network","campaign":"spring","af_siteid":"s1"})");
    ASSERT_TRUE(data.Value().has_value());
    EXPECT_EQ(data.Value()->network, "some_network");
    EXPECT_EQ(data.Value()->campaign, "spring");
    EXPECT_EQ(data.Value()->siteid, "s1");

    // Two ways to fail: valid JSON without a media source, and text that is not JSON at all. Both
    // are caught inside the callback, and the data stored by the first call stays as it was.
    adapter().OnConversionDataSuccess(R"({"campaign":"no source"})");
    adapter().OnConversionDataSuccess("not json");
    EXPECT_EQ(data.Value()->campaign, "spring");
    EXPECT_EQ(crash.LogLines(), (std::vector<std::string>(2, "AppsFlyerSubsystem.onConversionDataSuccess")));
    EXPECT_EQ(crash.Exceptions().size(), 2U);
}

TEST(AppsFlyerSettingsTest, CredentialsComeFromSettingsAndNeverReachTheLog) {
    LogCapture log;
    // The lookup passed beside the JSON finds nothing for any name, so the credentials can only
    // come from the JSON.
    const platform::Settings settings(
        nlohmann::json{{"attribution", {{"dev_key", "secret-dev"}, {"app_id", "id-9"}}}},
        [](const std::string&) { return std::optional<std::string>(); });
    const platform::AttributionSettings credentials = AppsFlyerSubsystem::ReadSettings(settings);
    EXPECT_EQ(credentials.devKey, "secret-dev");
    EXPECT_EQ(credentials.appId, "id-9");
    // Built while the capture is running, so that whatever the service logs about its credentials
    // on construction is searched too.
    platform::LocalAttributionService service(credentials, "");
    for (const LoggedLine& line : log.TakeLines()) {
        EXPECT_EQ(line.text.find("secret-dev"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("id-9"), std::string::npos) << line.text;
    }
}

} // namespace
