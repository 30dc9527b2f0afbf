/*
 * Sends interstitial requests to the handler and follows each through its status text, its
 * callbacks, the reported attempts and the shows that reach the fake mediation. A request can be
 * turned down before the game's rules, by those rules, or for want of a loaded ad, and the tests
 * tell these apart by where the status is reported. An accepted request waits before the ad is
 * handed over, so tests move time on before they look at the shows and then play the ad's
 * callbacks themselves.
 */
#include "ads/AdsFixture.hpp"
#include "ads/AdsSubsystem.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace adstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts what a request reported back.
struct Request {
    int closed = 0;
    int willBeShown = 0;
    std::string result;
};

class InterstitialTest : public AdsFixture {
protected:
    // Started with every unit loaded and the gap rule passed.
    void StartReady(std::vector<AdCondition> conditions = {}) {
        // The gap between ads is 30 s in these tests, so 31 s puts it behind. Tests about the gap
        // or about loading start the ads themselves instead.
        StartAds(std::move(conditions));
        FillAll();
        Seconds(31);
    }
    // The callbacks count into the member and not into the local, because an ad can close long
    // after this method has returned. The returned counts are a snapshot and include earlier
    // requests of the same test: after two refusals, closed is 2. Read the member for what happens
    // later.
    Request Ask(const std::string& placement = "break", float wait = 1.0f, bool forceAd = false) {
        Request request;
        ads->interstitialAds().AttemptShow(
            placement, [&] { ++last.closed; }, request.result, true, wait, [&] { ++last.willBeShown; },
            forceAd);
        request.closed = last.closed;
        request.willBeShown = last.willBeShown;
        return request;
    }

    Request last;
};

struct RefusalCase {
    const char* name;
    // Runs before the ads are started, so that the start already meets the arranged state.
    std::function<void(InterstitialTest&)> arrange;
    // False builds the system without starting it, which is how the not-started status is reached.
    bool start;
    const char* status;
};

class InterstitialRefusalTest : public InterstitialTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(InterstitialRefusalTest, ClosesAtOnceNeverShowsAndReportsTheStatus) {
    GetParam().arrange(*this);
    if (GetParam().start) {
        StartReady();
    } else {
        MakeSystem();
    }

    const Request request = Ask();

    EXPECT_EQ(request.result, GetParam().status);
    EXPECT_EQ(request.closed, 1) << "onClose runs before AttemptShow returns";
    EXPECT_EQ(request.willBeShown, 0);
    // Outlasts the 1 s wait that Ask passes, so a show that was merely delayed would be seen by
    // now.
    Seconds(2);
    EXPECT_THAT(service.Shows(), IsEmpty());
    EXPECT_EQ(last.closed, 1);
    // These refusals come ahead of the game's rules and are reported on their own channel, which
    // leaves the attempt record empty.
    EXPECT_THAT(RefusalStatuses(), ElementsAre(GetParam().status));
    EXPECT_THAT(attempts, IsEmpty());
}

// The text after NOT_INITIALIZED_ is the reason the start was called off. It stays empty when no
// start was tried.
INSTANTIATE_TEST_SUITE_P(
    BeforeTheRules, InterstitialRefusalTest,
    ::testing::Values(
        RefusalCase{"NotStarted", [](InterstitialTest&) {}, false, "conditions_violated_NOT_INITIALIZED_"},
        RefusalCase{"SwitchedOffByTheRemoteConfig",
                    [](InterstitialTest& test) {
                        test.SetRules([](AdSystemConfig& rules) { rules.ads_disabled = true; });
                    },
                    true, "conditions_violated_NOT_INITIALIZED_ADS_DISABLED_CONFIG"},
        RefusalCase{"InterstitialsOffForTheDeviceGroup",
                    [](InterstitialTest& test) {
                        // Answers any command of the group with the one disabling action. It has
                        // to be on the bus before the start that asks for it.
                        AdsFixture::Bus().AddSystem<FunctionSubsystem>(
                            typeid(bus::ANRMonitor::ANRMonitorCommands),
                            [](const bus::Command&, const std::any&) {
                                return DeviceGroupActions{ActionsForDeviceGroup::disable_interstitial};
                            });
                        (void)test;
                    },
                    true, "conditions_violated_NOT_INITIALIZED_ADS_DISABLED_ANR_HANDLER"},
        RefusalCase{"RestrictedPartnerUser",
                    [](InterstitialTest& test) { test.partner = UserStatus_Zentrix::Restricted; }, true,
                    "conditions_violated_ZENTRIX_RESTRICTED"},
        RefusalCase{"BannedPartnerUser",
                    [](InterstitialTest& test) { test.partner = UserStatus_Zentrix::Banned; }, true,
                    "conditions_violated_ZENTRIX_BANNED"},
        RefusalCase{"NoAdsBought", [](InterstitialTest& test) { test.assets->boughtNoAds.SetValue(true); },
                    true, "conditions_violated_NO_ADS_PURCHASED"},
        RefusalCase{"TimedNoAdsRunning",
                    [](InterstitialTest& test) {
                        // The end is a timestamp in seconds, so this period still has an hour to
                        // run.
                        test.assets->noAdsTimer.SetValue(
                            {DateTimeExtensions::ToTimestamp(platform::DateTime::UtcNow()) + 3600});
                    },
                    true, "conditions_violated_NO_ADS_PURCHASED"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(InterstitialTest, TheRulesOfTheGameRefuseInOrderAndReportThroughTheAttemptRecord) {
    BoolVariable firstGame{"first_game", true};
    // Holds while the variable is false, so it fails until firstGame is switched off further down.
    Condition_False notFirstGame(&firstGame);
    // The null condition stands first and decides the refusal. Its empty name adds nothing to the
    // status, while a named condition adds its name in capitals, as the second start shows.
    StartAds({{"", nullptr}, {"not_first_game", &notFirstGame}});
    FillAll();

    level.SetValue(1);
    EXPECT_EQ(Ask().result, "conditions_violated_INTERSTITIAL_START");
    EXPECT_THAT(attempts, IsEmpty()) << "below the start level nothing is reported";

    level.SetValue(5);
    EXPECT_EQ(Ask().result, "conditions_violated_ADDITIONAL_INTERSTITIAL_CONDITION")
        << "a missing condition fails";
    StartAds({{"not_first_game", &notFirstGame}});
    FillAll();
    EXPECT_EQ(Ask().result, "conditions_violated_ADDITIONAL_INTERSTITIAL_CONDITION_NOT_FIRST_GAME");

    firstGame.SetValue(false);
    EXPECT_EQ(Ask().result, "AttemptShow: break") << "the session's first is not held back by the gap";
    // Longer than the 1 s wait, so the ad has reached the mediation and there is a show to close
    // on the next line.
    Seconds(2);
    service.Shows().back().callbacks.hidden();
    FillAll();
    EXPECT_EQ(Ask().result, "conditions_violated_RECENTLY_WATCHED") << "30 s have not passed since it showed";

    // Four entries for five requests, as the one below the start level left none.
    EXPECT_THAT(AttemptStatuses(),
                ElementsAre("conditions_violated_ADDITIONAL_INTERSTITIAL_CONDITION",
                            "conditions_violated_ADDITIONAL_INTERSTITIAL_CONDITION_NOT_FIRST_GAME", "success",
                            "conditions_violated_RECENTLY_WATCHED"));
    EXPECT_EQ(attempts.back().id, "main") << "refusals stand for the first unit not marked high-priority";
    EXPECT_EQ(attempts.back().format, "interstitial");
    // Four refusals closed at once, and the accepted show closed through its hidden callback.
    EXPECT_EQ(last.closed, 5);
    EXPECT_THAT(RefusalStatuses(), IsEmpty());
}

TEST_F(InterstitialTest, NothingLoadedTellsWhyFromTheFirstStandardUnit) {
    StartAds();
    Seconds(31);
    EXPECT_EQ(Ask().result, "AttemptShow: break loading");

    // The high unit is still loading, yet the reported reason changes with main alone.
    service.NoFill("main");
    EXPECT_EQ(Ask().result, "AttemptShow: break no_fill");
    EXPECT_THAT(AttemptStatuses(), ElementsAre("AttemptShow: break loading", "AttemptShow: break no_fill"));
    EXPECT_EQ(attempts.back().loadAttempt, 1);
    EXPECT_EQ(last.closed, 2);
}

TEST_F(InterstitialTest, RefusalsAreNotRecordedWhenEveryUnitIsHighPriority) {
    // The flag marks the unit as high-priority, which leaves no standard unit to take a reason
    // from. The status then ends in a bare space, and the caller is still told that the request
    // closed.
    assets->units.interstitial = {{"high", true}};
    StartAds();
    Seconds(31);

    EXPECT_EQ(Ask().result, "AttemptShow: break ") << "no standard unit to tell why";
    EXPECT_THAT(attempts, IsEmpty());
    EXPECT_EQ(last.closed, 1);
}

TEST_F(InterstitialTest, AShowTellsItWillAppearAtOnceAndHandsTheAdOverAfterTheWait) {
    StartReady();
    // About 31 s at this point. The later comparison can only hold if the timer was restarted in
    // between, since the test itself just moves time forward.
    const float sinceStart = ads->interstitialAds().lastShowTimer().TimePassed();

    const Request request = Ask("break", 1.0f);
    EXPECT_EQ(request.result, "AttemptShow: break");
    EXPECT_EQ(request.willBeShown, 1);
    EXPECT_EQ(request.closed, 0);
    // Success is recorded when the request is accepted, before the mediation has been handed
    // anything.
    ASSERT_THAT(AttemptStatuses(), ElementsAre("success"));
    EXPECT_EQ(attempts[0].network, "fake");
    EXPECT_EQ(attempts[0].creativeId, "creative-high");

    // 0.75 s is still inside the 1 s wait, and the further 0.5 s makes 1.25 s and passes it.
    Seconds(0.75);
    EXPECT_THAT(service.Shows(), IsEmpty());
    Seconds(0.5);
    ASSERT_EQ(service.Shows().size(), 1U);
    EXPECT_EQ(service.Shows()[0].placement, "break");
    EXPECT_LT(ads->interstitialAds().lastShowTimer().TimePassed(), sinceStart)
        << "restarted at the hand-over";

    service.Shows()[0].callbacks.displayed();
    service.Shows()[0].callbacks.hidden();
    EXPECT_EQ(last.closed, 1);
    EXPECT_EQ(service.PendingLoads(service.Shows()[0].unitId), 1U) << "the used unit loads again";
}

TEST_F(InterstitialTest, WithoutCanvasEventsNothingIsToldBeforeTheAd) {
    StartReady();
    std::string result;
    int willBeShown = 0;
    ads->interstitialAds().AttemptShow("break", {}, result, false, 0.0f, [&] { ++willBeShown; });
    // With a wait of 0, one frame is enough for the hand-over.
    Step();
    EXPECT_EQ(willBeShown, 0);
    EXPECT_EQ(service.Shows().size(), 1U);
}

struct RevenueCase {
    double high;
    double main;
    const char* shown;
};

class InterstitialPriorityTest : public InterstitialTest,
                                 public ::testing::WithParamInterface<RevenueCase> {};

// Being marked high-priority gives a unit no lead here: at 0.5 against 2.0 main is shown. Equal
// revenues of 1.0 go to high.
TEST_P(InterstitialPriorityTest, TheLoadedUnitWithTheHighestRevenueShowsTheEarlierOnATie) {
    StartAds();
    service.Fill("high", GetParam().high);
    service.Fill("main", GetParam().main);
    Seconds(31);

    Ask("break", 0.0f);
    Step();
    ASSERT_EQ(service.Shows().size(), 1U);
    EXPECT_EQ(service.Shows()[0].unitId, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Revenues, InterstitialPriorityTest,
                         ::testing::Values(RevenueCase{0.5, 2.0, "main"}, RevenueCase{3.0, 2.0, "high"},
                                           RevenueCase{1.0, 1.0, "high"}));

// The budget is one impression. The first request uses it and skips the ordinary rules; the second
// finds 1 of 1 spent, falls back to those rules and fails at the start level of 9.
TEST_F(InterstitialTest, AHighPriorityUnitInsideItsBudgetSkipsTheLevelAndGapRules) {
    SetRules([](AdSystemConfig& rules) {
        rules.ad_high_cpm_start = 3;
        rules.ad_high_cpm_force_impressions = 1;
        rules.interstitial_start = 9;
    });
    StartAds();
    service.Fill("high", 5.0);

    EXPECT_EQ(Ask("break", 0.0f).result, "AttemptShow: break") << "shown though the gap and level rules fail";
    // Counted on acceptance, before the frame that hands the ad over.
    EXPECT_EQ(assets->adHighCpmImpressionsShown.Value(), 1);
    EXPECT_EQ(assets->adHighCpmImpressionsShown.Serialized_Save(), "1") << "the count is persisted";

    Step();
    service.Shows()[0].callbacks.hidden();
    // The used unit needs a new ad, so that the next refusal comes from the spent budget and not
    // from having nothing to show.
    service.Fill("high", 5.0);
    EXPECT_EQ(Ask("break", 0.0f).result, "conditions_violated_INTERSTITIAL_START") << "the budget is spent";
    EXPECT_EQ(assets->adHighCpmImpressionsShown.Value(), 1);
}

TEST_F(InterstitialTest, ForcedRequestsSkipTheRulesButNotTheNoAdsState) {
    StartAds();
    // Puts the receiver of the ads commands on the bus, which the Execute calls below go through.
    AddAdsSubsystem();
    FillAll();
    // Level 0 and no wait after the start would fail the ordinary rules. The units are still
    // filled, as a forced request needs a loaded ad like any other.
    level.SetValue(0);
    std::string result =
        Bus().Execute<std::string>(bus::Ads::AdsCommands::TestShowInterstitial,
                                   bus::Ads::AttemptShowInterstitialParameters{.placement = "debug"});
    EXPECT_EQ(result, "AttemptShow: debug");

    // The first show has not been closed, so this also shows that the no-ads check answers before
    // the one for a running show.
    assets->boughtNoAds.SetValue(true);
    result = Bus().Execute<std::string>(bus::Ads::AdsCommands::TestShowInterstitial,
                                        bus::Ads::AttemptShowInterstitialParameters{.placement = "debug"});
    EXPECT_EQ(result, "conditions_violated_NO_ADS_PURCHASED");
}

TEST_F(InterstitialTest, ARequestDuringAShowIsRefusedAndEachRequestClosesOnce) {
    StartReady();
    // The rules are read at request time, so changing them after the start works. A gap of 0
    // leaves the running show as the reason for the second refusal.
    SetRules([](AdSystemConfig& rules) { rules.min_time_between_ads = 0.0f; });
    int firstClosed = 0;
    int secondClosed = 0;
    std::string result;
    ads->interstitialAds().AttemptShow(
        "break", [&] { ++firstClosed; }, result, true, 1.0f);
    // The first ad is still in its 1 s wait and not on screen, but a show counts as in progress
    // from its acceptance.
    ads->interstitialAds().AttemptShow(
        "level_up", [&] { ++secondClosed; }, result, true, 1.0f);
    EXPECT_EQ(result, "AttemptShow: level_up showing");
    EXPECT_EQ(secondClosed, 1);

    Seconds(1.25);
    ASSERT_EQ(service.Shows().size(), 1U);
    service.Shows()[0].callbacks.displayFailed();
    service.Shows()[0].callbacks.hidden();
    EXPECT_EQ(firstClosed, 1) << "a failure followed by a close still closes once";
    EXPECT_FALSE(ads->interstitialAds().ShowInProgress());
}

struct ResumeCase {
    const char* name;
    bool enabled;
    int minPause;
    double pauseSeconds;
    bool shows;
};

class AppResumeTest : public InterstitialTest, public ::testing::WithParamInterface<ResumeCase> {};

// The pause must be strictly longer than the minimum: 31 s against 30 asks for an ad, exactly 30 s
// does not. When switched off, even 120 s does nothing.
TEST_P(AppResumeTest, OnlyALongerPauseThanTheRemoteMinimumAsksForAnInterstitial) {
    SetRules([](AdSystemConfig& rules) {
        rules.appopen_enabled = GetParam().enabled;
        rules.appopen_min_pause = GetParam().minPause;
    });
    StartReady();

    pause.Invoke(true);
    // The pause is measured in real time since startup, stored as a float, so the comparison
    // allows for float rounding.
    EXPECT_FLOAT_EQ(ads->pausedAt(), static_cast<float>(engine::Time::RealtimeSinceStartup()));
    Seconds(GetParam().pauseSeconds);
    pause.Invoke(false);
    Step();

    ASSERT_EQ(service.Shows().size(), GetParam().shows ? 1U : 0U);
    if (GetParam().shows) {
        EXPECT_EQ(service.Shows()[0].placement, "app_resume");
    }
}

INSTANTIATE_TEST_SUITE_P(Pauses, AppResumeTest,
                         ::testing::Values(ResumeCase{"LongPause", true, 30, 31, true},
                                           ResumeCase{"ExactlyTheMinimum", true, 30, 30, false},
                                           ResumeCase{"ShortPause", true, 30, 10, false},
                                           ResumeCase{"SwitchedOff", false, 30, 120, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(InterstitialTest, ThePauseOfAFullScreenAdSetsOffNoAppResumeInterstitial) {
    SetRules([](AdSystemConfig& rules) {
        rules.appopen_enabled = true;
        rules.appopen_min_pause = 30;
    });
    StartReady();
    Ask("break", 0.0f);
    Step();
    ASSERT_EQ(service.Shows().size(), 1U);
    pause.Invoke(true);
    // 40 s exceeds both the 30 s minimum pause and the 30 s gap since the hand-over, and a second
    // unit is still loaded. That leaves the full-screen ad as the reason no other show follows.
    Seconds(40);
    // The ad's close reaches the game before the app's return does.
    service.Shows()[0].callbacks.hidden();
    // The show has already ended here, so asking whether one is in progress at this moment could
    // not tell this return from an ordinary one.
    pause.Invoke(false);
    Step();
    EXPECT_EQ(service.Shows().size(), 1U) << "the ad was the pause";
}

} // namespace
} // namespace adstest
