/*
 * Plays gameplay seconds through the display handler and checks when it breaks for an
 * interstitial, what a watched break pays and when it asks for the ads-are-back popup. The handler
 * listens to shared variables, so the tests drive it by setting those and stepping a frame, while
 * the fake ads service stands at the far end and reports the ad as closed. The banner condition is
 * tested on its own, without the ads system.
 */
#include "ads/AdsDisplayHandler.hpp"

#include "AdsFixture.hpp"
#include "ads/ShowBannerCondition.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace adstest {
namespace {

using Kestrion::Tallyworks::Ads::AdsDisplayHandler;
using Kestrion::Tallyworks::Conditions::ShowBannerCondition;
using ::testing::ElementsAre;

// A condition switched by hand. Writing the value notifies nobody, so it takes effect when the
// code under test next asks.
struct Flag final : Condition {
    bool value = false;
    bool IsValid() override { return value; }
};

// Game state numbers as the handler writes them: PlayTo recognises a running ad break by the
// second, and play must be back at the first afterwards.
constexpr int kReady = 1;
constexpr int kAdBreak = 8;

// The ad rules on the ads system of the fixture, with no UI: from a 64 on, ad breaks
// every 10 gameplay seconds paying 3 diamonds, and from the third every 20 paying 9.
class AdsDisplayHandlerTest : public AdsFixture {
protected:
    // The grid maximum is held as a power of two: 6 means 64, just enough for the threshold of 6
    // in the settings.
    AdsDisplayHandlerTest() {
        settings.OnEnable();
        maxValue.SetValue(platform::ObscuredInt(6));
        gameState.SetValue(kReady);
        awarded.Subscribe([this](int amount) { paid.push_back(amount); });
        adsAreBack.Subscribe([this] { ++adsAreBackAsked; });
    }

    // The ads system's own minimum pause is set to zero, as the breaks here follow gameplay
    // seconds and little clock time passes between them; otherwise it could refuse a break that
    // the handler has timed correctly. The units are filled up front so that the first break finds
    // an ad.
    AdsDisplayHandler& Make() {
        SetRules([](AdSystemConfig& rules) { rules.min_time_between_ads = 0; });
        StartAds();
        FillAll();
        return scene()
            .CreateObject("Ads Display")
            .AddComponent<AdsDisplayHandler>(
                AdsDisplayHandler::References{.adsSystem = ads.get(),
                                              .conditionNoAds = &noAds,
                                              .temporarilyNoAds = &timedNoAds,
                                              .hasNoAdsActive = &hadTimedNoAds,
                                              .adsAreBackShown = &adsAreBackShown,
                                              .triggerAdsAreBackPopup = &adsAreBack,
                                              .interstitialAdSource = "gameplay",
                                              .interstitialAdsSettings = &settings,
                                              .currentGameMaxValueInGrid = &maxValue,
                                              .gameplayTimePassed = &seconds,
                                              .gameState = &gameState,
                                              .mergeChainLength = &chain,
                                              .interstitialRewardAmount = &rewardShown,
                                              .onAdBreakDiamondsAwarded = &awarded});
    }
    // Plays on to `at` gameplay seconds; an ad break that shows is watched to its end.
    void PlayTo(int at) {
        seconds.SetValue(at);
        Step(); // variables tell their listeners through the dispatcher
        if (gameState.Value() != kAdBreak) {
            return;
        }
        // Rounds to four frames of a quarter second. The ad must have been shown by then, because
        // the next line reads the last entry of the list of shows. The refill at the end gives the
        // following break an ad.
        Seconds(1.1);
        service.Shows().back().callbacks.hidden();
        Seconds(0.5);
        FillAll();
    }

    // Each row holds the number of the ad break it starts from, the gameplay seconds to wait and
    // the diamonds to pay; the leading 6 is the threshold for the grid maximum.
    InterstitialAdsSettings_Configurable settings{
        "interstitial_ads_settings", InterstitialTriggerSettingsList{6, {{1, 10, 3}, {3, 20, 9}}}, remote,
        &onFetch};
    Flag noAds;
    Flag timedNoAds;
    BoolVariable hadTimedNoAds{"had", false};
    BoolVariable adsAreBackShown{"shown", false};
    SimpleEvent adsAreBack;
    Obscured_IntVariable maxValue{"max", platform::ObscuredInt(0)};
    IntVariable seconds{"seconds", 0};
    IntVariable gameState{"state", 0};
    IntVariable chain{"chain", 0};
    IntVariable rewardShown{"reward", 0};
    IntEvent awarded;
    std::vector<int> paid;
    int adsAreBackAsked = 0;
};

TEST_F(AdsDisplayHandlerTest, AdBreaksFollowTheTableRowOfTheirNumberAndPayOnlyWhenWatched) {
    AdsDisplayHandler& handler = Make();
    handler.OnNewGameStarted();
    PlayTo(9);
    EXPECT_THAT(service.Shows(), ::testing::IsEmpty()) << "10 s are not up";
    // Breaks 1 and 2 come 10 seconds apart, at 10 and 20. Break 3 falls under the second row and
    // waits 20 seconds, to 40, and break 4 follows at 60.
    for (const int at : {10, 20, 40, 60}) {
        PlayTo(at);
    }
    EXPECT_THAT(paid, ElementsAre(3, 3, 9, 9))
        << "ad breaks 1 and 2 from the first row, 3 on from the second";
    // The index names the break to come, so it stands at 5 after four breaks.
    EXPECT_EQ(handler.CurrentAdIndex(), 5);
    EXPECT_EQ(gameState.Value(), kReady);

    handler.OnNewGameStarted();
    EXPECT_EQ(handler.CurrentTriggerSettings()->RewardAmount, 3) << "a new game starts the table again";
}

TEST_F(AdsDisplayHandlerTest, NoAdBreakBelowTheThresholdDuringAChainOrWithNoAds) {
    AdsDisplayHandler& handler = Make();
    maxValue.SetValue(platform::ObscuredInt(5));
    handler.OnNewGameStarted();
    PlayTo(10);
    // One obstacle is lifted as the next is set, so each second tests a single one: the low
    // maximum at 10, no ads at 11, the chain at 12. None of them restarts the wait, which is why
    // the break comes at 13 and not 10 seconds later.
    maxValue.SetValue(platform::ObscuredInt(6));
    noAds.value = true;
    PlayTo(11);
    noAds.value = false;
    chain.SetValue(3);
    PlayTo(12);
    EXPECT_THAT(service.Shows(), ::testing::IsEmpty());
    chain.SetValue(0);
    PlayTo(13);
    EXPECT_THAT(paid, ElementsAre(3));
}

TEST_F(AdsDisplayHandlerTest, ARefusedAdBreakLeavesPlayReadyAndWaitsAFullIntervalAgain) {
    AdsDisplayHandler& handler = Make();
    handler.OnNewGameStarted();
    // With this start value the ads system itself turns the break down after the handler has asked
    // for it. That differs from the handler's own obstacles: the refused try at 10 starts a new
    // wait, so the next break is due at 20.
    SetRules([](AdSystemConfig& rules) { rules.interstitial_start = 99; });
    PlayTo(10);
    EXPECT_EQ(gameState.Value(), kReady);
    SetRules([](AdSystemConfig& rules) { rules.interstitial_start = 0; });
    PlayTo(19);
    EXPECT_THAT(service.Shows(), ::testing::IsEmpty()) << "the refused try restarted the wait";
    PlayTo(20);
    EXPECT_THAT(paid, ElementsAre(3));
}

TEST_F(AdsDisplayHandlerTest, AdsAreBackOnlyOnceATimedPeriodHasEndedAndOnlyUntilTold) {
    AdsDisplayHandler& handler = Make();
    // Records that a timed no-ads period was in use; the popup is requested once that period is
    // over.
    hadTimedNoAds.SetValue(true);
    timedNoAds.value = true;
    handler.ChecksAdsAreBackStatus();
    EXPECT_EQ(adsAreBackAsked, 0) << "an interstitial refused during the period must not announce ads";
    timedNoAds.value = false;
    handler.ChecksAdsAreBackStatus();
    EXPECT_EQ(adsAreBackAsked, 1);
    // This flag ends the requests. Without it the same check would ask for the popup again.
    adsAreBackShown.SetValue(true);
    handler.ChecksAdsAreBackStatus();
    EXPECT_EQ(adsAreBackAsked, 1);
}

TEST(ShowBannerConditionTest, TheFirstGameWaitsForAllThreeThresholdsAndTellsEachChangeOnce) {
    platform::FakeRemoteConfigService remote;
    BoolEvent fetch;
    Flag firstGame;
    firstGame.value = true;
    IntVariable seconds{"seconds", 0};
    IntVariable blocks{"blocks", 0};
    Obscured_IntVariable highest{"highest", platform::ObscuredInt(0)};
    IntVariable_Configurable time{"time", 60, remote, &fetch};
    IntVariable_Configurable removed{"removed", 20, remote, &fetch};
    IntVariable_Configurable power{"power", 6, remote, &fetch};
    ShowBannerCondition condition({&firstGame, &seconds, &blocks, &highest, &time, &removed, &power});
    condition.OnEnable();
    int changes = 0;
    // Subscribed after enabling, so only changes caused by the values set below are counted.
    condition.Subscribe([&] { ++changes; });

    // Two of the three limits, 60 seconds and 20 blocks, are met here; the condition turns valid
    // only when the highest value reaches 6 as well.
    seconds.SetValue(60);
    blocks.SetValue(20);
    EXPECT_FALSE(condition.IsValid());
    highest.SetValue(platform::ObscuredInt(6));
    EXPECT_TRUE(condition.IsValid());
    seconds.SetValue(61);
    EXPECT_EQ(changes, 1) << "told when the last threshold was reached, and not again";
    firstGame.value = false;
    // Zero blocks is far below the limit of 20, which shows that the limits no longer matter once
    // the first game is over.
    blocks.SetValue(0);
    EXPECT_TRUE(condition.IsValid()) << "after the first game the banner always may show";
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace adstest
