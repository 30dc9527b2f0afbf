/*
 * Follows the ads system from start to shutdown of a run on the fake mediation: reasons that keep
 * ads off, loads and their retries, resets, changing rules, waterfall reports and the bus adapter.
 * The tests answer for the mediation by hand, through the result of its start and then a fill or
 * no-fill per unit, so they can look at the state between a request and its answer. Actions of the
 * device group come over the bus from a small receiver that has to be added before the start that
 * should see them.
 */
#include "ads/AdsFixture.hpp"
#include "ads/AdsSubsystem.hpp"
#include "framework/bus/CommandException.hpp"
#include "platform/HttpClient.hpp"
#include "platform/Json.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace adstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the ANR monitor on the bus and gives the same answer to every command of its
// group. The lambda keeps its own copy of the actions, as it lives on after this call.
void AnswerDeviceGroupActions(DeviceGroupActions actions) {
    AdsFixture::Bus().AddSystem<FunctionSubsystem>(
        typeid(bus::ANRMonitor::ANRMonitorCommands),
        [actions](const bus::Command&, const std::any&) { return actions; });
}

// Asks for a rewarded ad only to learn the outcome, which AttemptShow writes into the string; the
// callbacks are left empty.
std::string RewardedResult(AdsSystem& ads) {
    std::string result;
    ads.rewardedAds().AttemptShow("x", result, {}, {}, {});
    return result;
}

// One way to have ads switched off. The cases leave lower-ranking reasons in force as well, so the
// expected text also proves which reason wins.
struct DisabledCase {
    const char* name;
    std::optional<int> quality;
    DeviceGroupActions actions;
    bool configDisabled;
    const char* reason;
};

class AdsDisabledTest : public AdsFixture, public ::testing::WithParamInterface<DisabledCase> {};

TEST_P(AdsDisabledTest, TheServiceIsReadyAtOnceAndRefusesEverythingWithTheReason) {
    const DisabledCase& disabled = GetParam();
    qualityLevel = disabled.quality;
    AnswerDeviceGroupActions(disabled.actions);
    SetRules([&disabled](AdSystemConfig& rules) {
        // Quality 1 is at this limit and switches ads off, quality 2 is above it and passes on to
        // the next check, and a device without a known quality passes too.
        rules.ads_disabled_quality = 1;
        rules.ads_disabled = disabled.configDisabled;
    });
    MakeSystem();
    AddAdsSubsystem();
    ads->Initialize();

    EXPECT_TRUE(ads->Initialized());
    EXPECT_EQ(service.InitializeCalls(), 0) << "the mediation is never started";
    EXPECT_EQ(Bus().Execute<std::string>(bus::Ads::AdsCommands::GetAdsDisabledReason), disabled.reason);
    EXPECT_EQ(RewardedResult(*ads), std::string("conditions_violated_NOT_INITIALIZED_") + disabled.reason);
    // An expired timer means that no timed period is running. Before the ads system is ready the
    // handler would report one.
    EXPECT_TRUE(assets->noAdsHandler.NoAdsTimer().IsExpired()) << "the no-ads state starts all the same";
}

// Quality first, then the device group, then the remote switch.
INSTANTIATE_TEST_SUITE_P(
    Reasons, AdsDisabledTest,
    ::testing::Values(
        DisabledCase{
            "WeakDevice", 1, {ActionsForDeviceGroup::disable_ads}, true, "ADS_DISABLED_QUALITY_CONFIG"},
        DisabledCase{
            "DeviceGroup", 2, {ActionsForDeviceGroup::disable_ads}, true, "ADS_DISABLED_ANR_HANDLER"},
        DisabledCase{"RemoteSwitch", std::nullopt, {}, true, "ADS_DISABLED_CONFIG"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class AdsSystemTest : public AdsFixture {};

TEST_F(AdsSystemTest, AMediationThatDoesNotStartLeavesTheServiceReadyWithoutAds) {
    MakeSystem();
    ads->Initialize();
    EXPECT_FALSE(ads->Initialized()) << "waits for the mediation";
    // A failed start still ends the wait, so whatever depends on this system is not held up. The
    // failure becomes the reason given to later requests, and no unit is loaded.
    service.AnswerInitialize(false);

    EXPECT_TRUE(ads->Initialized());
    EXPECT_EQ(RewardedResult(*ads), "conditions_violated_NOT_INITIALIZED_ADS_SDK_INIT_FAILED");
    EXPECT_EQ(service.PendingLoads("main"), 0U);
}

TEST_F(AdsSystemTest, DeviceGroupActionsSwitchFormatsAndTheirPreloadingOff) {
    // Two kinds of action are mixed: one switches a format off altogether, the other leaves
    // interstitials usable but stops loading them ahead of time.
    AnswerDeviceGroupActions(
        {ActionsForDeviceGroup::disable_rewarded, ActionsForDeviceGroup::disable_interstitial_caching});
    StartAds();

    EXPECT_EQ(RewardedResult(*ads), "conditions_violated_NOT_INITIALIZED_ADS_DISABLED_ANR_HANDLER");
    EXPECT_EQ(service.PendingLoads("rewarded"), 0U);
    EXPECT_EQ(service.PendingLoads("main"), 0U) << "interstitials load only when asked for";
    EXPECT_EQ(service.PendingLoads("banner_a"), 1U);

    // Gets past the default minimum of 30 seconds between ads, so that the attempt is not refused
    // for coming too early.
    Seconds(31);
    std::string result;
    // Nothing is loaded yet, so this attempt shows no ad; it starts the loads of both interstitial
    // units, which the next attempt can use.
    ads->interstitialAds().AttemptShow("break", {}, result);
    EXPECT_EQ(result, "AttemptShow: break ");
    EXPECT_EQ(service.PendingLoads("main"), 1U);
    EXPECT_EQ(service.PendingLoads("high"), 1U);

    service.Fill("main");
    ads->interstitialAds().AttemptShow("break", {}, result, true, 0.0f);
    Step();
    ASSERT_EQ(service.Shows().size(), 1U);
    // Closing an ad is the moment at which a reload would be requested if preloading were on.
    service.Shows()[0].callbacks.hidden();
    EXPECT_EQ(service.PendingLoads("main"), 0U) << "no reload ahead of the next request";
}

TEST_F(AdsSystemTest, AFailedLoadIsRetriedAfterAGrowingPause) {
    // The pause doubles with each failure in a row: 2 seconds after the first, 8 after the third.
    // The fortieth would be 2 to the power of 40, so the cap takes over.
    EXPECT_DOUBLE_EQ(KT_AdsHandler::RetryDelay(1), 2.0);
    EXPECT_DOUBLE_EQ(KT_AdsHandler::RetryDelay(3), 8.0);
    EXPECT_DOUBLE_EQ(KT_AdsHandler::RetryDelay(40), KT_AdsHandler::kMaxRetryDelay);

    StartAds();
    std::vector<std::string> events;
    Bus().AddSubscriber(bus::Ads::AdsEvents::RewardedLoadFailed,
                        [&events] { events.emplace_back("failed"); });
    Bus().AddSubscriber(bus::Ads::AdsEvents::RewardedLoad, [&events] { events.emplace_back("loaded"); });

    // Time moves in quarter-second frames. The first pause of 2 seconds is still running at 1.75
    // and over at 2.25; the second, of 4 seconds, is still running at 3.75 and over at 4.25.
    service.NoFill("rewarded");
    Seconds(1.75);
    EXPECT_EQ(service.PendingLoads("rewarded"), 0U);
    Seconds(0.5);
    ASSERT_EQ(service.PendingLoads("rewarded"), 1U);
    service.NoFill("rewarded");
    Seconds(3.75);
    EXPECT_EQ(service.PendingLoads("rewarded"), 0U);
    Seconds(0.5);
    ASSERT_TRUE(service.Fill("rewarded"));

    EXPECT_THAT(events, ElementsAre("failed", "failed", "loaded"));
    EXPECT_EQ(ads->rewardedAds().ads()[0].loadAttempts, 0) << "a load clears the failures";
}

TEST_F(AdsSystemTest, AResetDropsAnswersToTheEarlierStart) {
    StartAds();
    ads->Reset();
    // Answers a load that was requested before the reset. If that late answer were accepted, a
    // system that has not been started again would claim to have an ad.
    service.Fill("rewarded");
    EXPECT_FALSE(ads->rewardedAds().IsReady());

    ads->Initialize();
    service.AnswerInitialize(true);
    service.Fill("rewarded");
    EXPECT_TRUE(ads->rewardedAds().IsReady());
}

TEST_F(AdsSystemTest, TheRulesFollowRemoteConfigurationAndPartnerUsersGetTheirOwn) {
    StartAds();
    // The fetched records take effect with the fetch event, not when the service receives them.
    remote.SetValue("ad_system_config", R"({"interstitial_start":7})");
    remote.SetValue("ad_system_config_zentrix", R"({"interstitial_start":1,"min_time_between_ads":5})");
    onFetch.Invoke(true);
    EXPECT_EQ(ads->ActiveConfig().interstitial_start, 7);
    EXPECT_FLOAT_EQ(ads->ActiveConfig().min_time_between_ads, 30.0f)
        << "a missing member keeps its own default";

    // No fetch follows this change: the partner status is asked for over the bus when the active
    // rules are read, so the switch works at once.
    partner = UserStatus_Zentrix::Zentrix;
    EXPECT_EQ(ads->ActiveConfig().interstitial_start, 1);

    partner = UserStatus_Zentrix::Unknown;
    // Text in place of a number spoils the whole record. The rules then go back to the default and
    // do not keep the 7 from the previous fetch.
    remote.SetValue("ad_system_config", R"({"interstitial_start":"seven"})");
    onFetch.Invoke(true);
    EXPECT_EQ(ads->ActiveConfig().interstitial_start, data.adSystemConfig.interstitial_start)
        << "an unreadable record keeps the designers' default";
}

TEST_F(AdsSystemTest, WaterfallTrackingPostsEachLoadPrivatelyWhenSwitchedOn) {
    platform::FakeHttpClient http;
    // Set before the start, because the ads system receives its wiring when it is made.
    waterfall = {&http, "https://backend.test/", "com.kestrion.tallyworks", "idfa-1"};
    StartAds();
    service.Fill("main");
    EXPECT_THAT(http.Requests(), IsEmpty()) << "off by default";

    // The switch is read while the system runs, so no restart is needed. The fill of main made
    // while it was off is not sent later, which leaves two requests: one for the fill and one for
    // the no-fill.
    SetRules([](AdSystemConfig& rules) { rules.waterfall_tracking = true; });
    service.Fill("high");
    service.NoFill("rewarded");
    ASSERT_EQ(http.Requests().size(), 2U);
    const platform::HttpRequest& request = http.Requests()[0].request;
    EXPECT_EQ(request.url, "https://backend.test/waterfall-tracking");
    EXPECT_EQ(request.method, platform::HttpMethod::Post);
    EXPECT_TRUE(request.isPrivate);
    EXPECT_EQ(request.timeout, std::chrono::milliseconds(10000));
    EXPECT_THAT(request.headers,
                ElementsAre(std::pair<std::string, std::string>("Content-Type", "application/json")));
    const platform::Json body = *platform::ParseJson(request.body);
    EXPECT_EQ(body["app"], "com.kestrion.tallyworks");
    EXPECT_EQ(body["idfa"], "idfa-1");
    EXPECT_FALSE(body["lifecycle_id"].get<std::string>().empty());
    EXPECT_EQ(
        body["waterfall_data"],
        platform::Json::parse(
            R"([{"call_number":1,"network":"fake","placement_id":"high","latency":120,"filled":true}])"));
    // Both posts carry the same id, so the loads of one run can be put together.
    EXPECT_EQ(platform::ParseJson(http.Requests()[1].request.body)->at("lifecycle_id"), body["lifecycle_id"]);
}

TEST_F(AdsSystemTest, TheBusAdapterAnswersForTheService) {
    StartAds();
    AddAdsSubsystem();
    // Added after the first start, so the system is initialized a second time to pick the action
    // up.
    AnswerDeviceGroupActions({ActionsForDeviceGroup::disable_mrec});
    ads->Initialize();
    service.AnswerInitialize(true);
    using bus::Ads::AdsCommands;

    EXPECT_TRUE(Bus().Execute<bool>(AdsCommands::GetStatus));
    EXPECT_FALSE(Bus().Execute<bool>(AdsCommands::IsRewardedReady));
    FillAll();
    EXPECT_TRUE(Bus().Execute<bool>(AdsCommands::IsAllReady));
    EXPECT_THAT(Bus().Execute<DeviceGroupActions>(AdsCommands::GetANRDeviceGroupActions),
                ElementsAre(ActionsForDeviceGroup::disable_mrec));
    // No interstitial has been shown yet, so the time since the last one equals the time since the
    // app started.
    Seconds(2);
    EXPECT_NEAR(Bus().Execute<float>(AdsCommands::InterstitialAdsTimePassedSinceShown),
                engine::Time::RealtimeSinceStartup(), 1e-3);

    int rewarded = 0;
    EXPECT_EQ(Bus().Execute<std::string>(AdsCommands::AttemptShowRewarded,
                                         bus::Ads::AttemptShowRewardedParameters{
                                             .placement = "daily", .rewardAction = [&] { ++rewarded; }}),
              "Attempt show rewarded");
    // The reward is earned before the ad is closed. The action has to run once over both
    // callbacks, not once for each.
    service.Shows().back().callbacks.rewardEarned();
    service.Shows().back().callbacks.hidden();
    EXPECT_EQ(rewarded, 1);

    Bus().Execute(AdsCommands::ShowBanner, true);
    EXPECT_TRUE(ads->bannerAds().IsShowing());
    Bus().Execute(AdsCommands::ShowBanner, false);
    EXPECT_FALSE(ads->bannerAds().IsShowing());

    const auto info =
        Bus().Execute<std::vector<std::pair<std::string, std::string>>>(AdsCommands::InfoAsParameters);
    EXPECT_EQ(info.front(), (std::pair<std::string, std::string>("initialized", "True")));
    // A bare string is not the parameter type of this command, so the call is rejected as having
    // invalid parameters. A command that the adapter does not handle fails with a different
    // exception, which lets callers tell the two apart.
    EXPECT_THROW(
        Bus().Execute<std::string>(AdsCommands::AttemptShowInterstitial, std::any(std::string("break"))),
        bus::CommandInvalidParameters);
    EXPECT_THROW(Bus().Execute(AdsCommands::ShowMRec), bus::CommandNotSupported);
}

} // namespace
} // namespace adstest
