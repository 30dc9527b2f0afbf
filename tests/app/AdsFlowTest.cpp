#include "AppFlowFixture.hpp"
#include "ads/AdsDisplayHandler.hpp"
#include "ads/AdsSystem.hpp"
#include "app/AdPlaceholderView.hpp"
#include "app/RewardedAds.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using app::AdPlaceholderView;
using Kestrion::Tallyworks::Ads::AdsDisplayHandler;
using Kestrion::Tallyworks::Board::GameState;

// The ad break of these tests: from a 64 on, after 5 s of play, paying 7 diamonds.
constexpr int kAdBreakReward = 7;

class AdsFlowTest : public apptest::AppFlowFixture {
protected:
    // The search result is dereferenced unchecked, so the view must already be in the scene.
    AdPlaceholderView& Placeholder() { return *engine.FindObjectOfType<AdPlaceholderView>(); }
    engine::SceneObject& Card() { return *Placeholder().Owner().Find("Card"); }
    std::string Countdown() {
        return Placeholder().Owner().Find("Card/Panel/Countdown")->GetComponent<engine::ui::Label>()->Text();
    }
    AdsDisplayHandler& Display() { return *engine.FindObjectOfType<AdsDisplayHandler>(); }
    app::AdsDisplayAssets& DisplayAssets() { return root->AdsDisplay(); }
    int Diamonds() { return root->Progress().diamonds.Balance(); }
    // A player past the interstitials' start level, on a game with a 64, with ad breaks
    // rather than level-up interstitials.
    void PlayWithAdBreaks() {
        StartNewGame();
        root->Progress().levelUpStatus.SetValue(false);
        root->Progress().stats.currentLevel.SetValue(5);
        // The 6 is a power of two, 2^6 = 64, the block from which ad breaks start. In the inner
        // entry 5 is the seconds of play and the last value the diamonds paid.
        DisplayAssets().interstitialAdsSettings.SetValue(
            InterstitialTriggerSettingsList{6, {{1, 5, kAdBreakReward}}});
        ContinueWith(kSnake);
        // Called by hand because the game had already started when the settings and the board were
        // replaced above.
        Display().OnNewGameStarted();
    }
    // The formats the stand-in was asked to show, in order.
    std::vector<std::string> ShowsOf(const std::string& format) {
        std::vector<std::string> placements;
        for (const auto& call : root->AdsService().Calls()) {
            // The service also records calls of other kinds, so both the kind and the format have
            // to match before a placement counts.
            if (call.kind == "show" && call.format == format) {
                placements.push_back(call.placement);
            }
        }
        return placements;
    }
};

TEST_F(AdsFlowTest, ARewardedAdHoldsItsCardUpForTheCountdownAndRewardsOnlyWhenWatchedToTheEnd) {
    StartUpToTheMenu();
    auto rewarded = app::RewardedAdsOf(*root);
    // An ad has to be loaded first; otherwise the attempt could end in the "not loaded" callback
    // instead of a show.
    StepUntil([&] { return rewarded.isReady(); });
    for (const bool watchToTheEnd : {true, false}) {
        std::string outcome;
        // The callbacks write to a local of this round, and the text stays empty while the ad
        // runs. The check after 2 s uses that to show that no callback comes early.
        rewarded.attemptShow(
            "test", [&] { outcome = "rewarded"; }, [&] { outcome = "not rewarded"; },
            [&] { outcome = "not loaded"; });
        engine.Step(apptest::kFrame);
        ASSERT_TRUE(Card().ActiveInHierarchy());
        EXPECT_EQ(Countdown(), "Closes in 5");
        StepFor(2.0);
        EXPECT_EQ(Countdown(), "Closes in 3");
        EXPECT_EQ(outcome, "");
        if (watchToTheEnd) {
            // 2.0 s have passed already, so 3.1 s more makes 5.1 s, just beyond the countdown of
            // 5. The ad then closes by itself and rewards; the other round presses the close
            // button with 3 s left.
            StepFor(3.1);
        } else {
            Placeholder()
                .Owner()
                .Find("Card/Panel/Close Button")
                ->GetComponent<engine::ui::Button>()
                ->OnClick()
                .Invoke();
        }
        EXPECT_FALSE(Card().ActiveInHierarchy());
        EXPECT_EQ(outcome, watchToTheEnd ? "rewarded" : "not rewarded");
        // Waits for the next ad to load, as the second round shows one straight away.
        StepUntil([&] { return rewarded.isReady(); });
    }
    EXPECT_THAT(ShowsOf("rewarded"), ::testing::ElementsAre("test", "test"));
}

TEST_F(AdsFlowTest, TheAdBreakAnnouncesItsAdShowsItAndPaysItsDiamondsIntoTheSavedBalance) {
    PlayWithAdBreaks();
    const int start = Diamonds();
    // The limit of 8 s leaves room for the 5 s of play that have to pass before the break.
    StepUntil([&] { return Current() == &DisplayAssets().adBreakPopup; }, 8.0);
    EXPECT_EQ(State(), GameState::ShowingAdBreakPopup);
    EXPECT_EQ(DisplayAssets().interstitialRewardAmount.Value(), kAdBreakReward);
    EXPECT_TRUE(DisplayAssets().adBreakAnnounced.Value()) << "the ad sign pulses";
    EXPECT_FALSE(Placeholder().FullScreenShown()) << "the ad waits a second behind the announcement";

    // Just over the one second that the announcement stays up alone.
    StepFor(1.1);
    ASSERT_TRUE(Placeholder().FullScreenShown());
    EXPECT_THAT(ShowsOf("interstitial"),
                ::testing::ElementsAre(app::AdsDisplayAssets::kInterstitialAdSource));
    EXPECT_EQ(Diamonds(), start) << "paid once the ad has closed";

    // Lets the countdown run out, with a little to spare for the closing. The game state and the
    // balance are awaited separately below, as neither has to change in the same frame.
    StepFor(AdPlaceholderView::kCountdownSeconds + 0.2);
    StepUntil([&] { return State() == GameState::ReadyForInput; }, 3.0);
    StepUntil([&] { return Diamonds() == start + kAdBreakReward; }, 3.0);
    EXPECT_NE(Current(), &DisplayAssets().adBreakPopup);
    EXPECT_EQ(Display().CurrentAdIndex(), 2);
    // Shuts the app down so that the balance below is read from the saved data and not from the
    // running game. The root must not be used after this.
    root.reset();
    EXPECT_EQ(SavedBalance("PlayerData_Diamonds"), start + kAdBreakReward);
}

TEST_F(AdsFlowTest, NoAdBreakWhileNoAdsIsOnAndThenAdsAreBackAtTheNextAdBreak) {
    PlayWithAdBreaks();
    root->Ads().boughtNoAds.SetValue(true);
    // Longer than the 5 s after which a break would otherwise be due.
    StepFor(8.0);
    EXPECT_THAT(ShowsOf("interstitial"), ::testing::IsEmpty());
    EXPECT_EQ(State(), GameState::ReadyForInput);

    // A timed period that has run out: the next ad break ends with the news in the queue.
    root->Ads().boughtNoAds.SetValue(false);
    // The news needs both flags: the player once had ads switched off, and the popup has not been
    // shown yet. The popup sets the second flag, which is checked at the end.
    root->Ads().hadNoAdsActive.SetValue(true);
    root->Ads().adsAreBackPopupShown.SetValue(false);
    Display().OnNewGameStarted();
    StepUntil([&] { return Placeholder().FullScreenShown(); }, 10.0);
    StepFor(AdPlaceholderView::kCountdownSeconds + 1.0);
    StepUntil([&] { return Current() == &root->Popups().adsAreBackPopup; }, 5.0);
    EXPECT_TRUE(root->Ads().adsAreBackPopupShown.Value());
}

// On a short phone of three pixels a point the banner is 150 pixels (100 canvas units)
// high and does not fit under the power-ups: the board gives up the room it lacks.
TEST_F(AdsFlowTest, TheBannerShowsOnTheGameScreenShrinksTheBoardAndHidesOnTheMenu) {
    // At 480 dots per inch a point is 480 / 160 = 3 pixels, so the 150 pixels expected below are a
    // banner 50 points high. The screen is set before the game starts so that the first layout
    // already uses it.
    engine::Screen::Set(1080, 1700, 480.0f);
    StartNewGame();
    auto* ads = dynamic_cast<AdsSystem*>(root->Registry().Find(AdsSystem::kSystemName));
    StepUntil([&] { return ads->bannerAds().IsShowing(); }, 5.0);
    EXPECT_TRUE(Placeholder().Owner().Find("Banner")->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Display().GetBannerSize(1700.0f), 150.0f);
    auto& layout = Board().ScreenController();
    const float withBanner = layout.BoardHeight();
    // Takes the banner's size out of the layout by hand while the banner itself stays up. The
    // bounds have to be recalculated before the board's height can be read again.
    layout.SetBannerSize({});
    layout.CalculateAndApplyBounds();
    const float without = layout.BoardHeight();
    EXPECT_NEAR(without - withBanner, 100.0f, 3.0f)
        << "the banner's height and its margin, less the room there was";

    Click("Game Canvas/Top Elements/Home Button");
    StepUntil([&] { return Current() == &root->Shell().mainMenu; });
    EXPECT_FALSE(ads->bannerAds().IsShowing());
    EXPECT_FALSE(Placeholder().Owner().Find("Banner")->ActiveInHierarchy());
}

TEST_F(AdsFlowTest, TheLevelUpInterstitialShowsWithTheLevelUpPopupAndItsCloseIsHeard) {
    StartNewGame();
    root->Progress().stats.currentLevel.SetValue(5);
    int closed = 0;
    // Subscribed before the popup opens, so the count covers the whole life of the ad; exactly one
    // close is expected.
    DisplayAssets().levelUpInterstitialClosed.Subscribe([&] { ++closed; });
    root->Shell().levelUpPopup.Activate();
    StepUntil([&] { return Placeholder().FullScreenShown(); }, 3.0);
    StepFor(AdPlaceholderView::kCountdownSeconds + 0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_THAT(ShowsOf("interstitial"),
                ::testing::ElementsAre(app::AdsDisplayAssets::kInterstitialAdSource));
}

// The ended game's statistics ask as they close, not as they open.
TEST_F(AdsFlowTest, LeavingTheEndedGamesStatisticsAsksForAnInterstitial) {
    StartNewGame();
    root->Progress().stats.currentLevel.SetValue(5); // past the level interstitials start from
    // Opens the statistics directly, without playing a game to its end. The second of waiting that
    // follows shows that opening them asks for no ad.
    root->GameOver().gameOverStats.Activate();
    StepFor(1.0);
    EXPECT_FALSE(Placeholder().FullScreenShown());
    EXPECT_THAT(ShowsOf("interstitial"), ::testing::IsEmpty());

    // The back key closes the statistics, and that closing asks for the ad. Once the ad is over
    // the player ends up on the main menu.
    engine.Pointer().PushBackKey();
    StepUntil([&] { return Placeholder().FullScreenShown(); }, 3.0);
    EXPECT_THAT(ShowsOf("interstitial"), ::testing::ElementsAre("game_over"));
    StepFor(AdPlaceholderView::kCountdownSeconds + 0.5);
    EXPECT_EQ(Current(), &root->Shell().mainMenu);
}

TEST_F(AdsFlowTest, AudioAdsRunFromTheirHighestBlockOnTheGameScreenAndStopOnTheMenu) {
    StartNewGame();
    auto* ads = dynamic_cast<AdsSystem*>(root->Registry().Find(AdsSystem::kSystemName));
    EXPECT_FALSE(Display().AudioAdsStatus()) << "no 256 on the board yet";
    // The threshold is read from the display's own settings, so the test follows them if they
    // change.
    root->Board().currentMaxValue.SetValue(
        platform::ObscuredInt(DisplayAssets().requiredBlockValueToEnableAudioAds.Value()));
    // A few frames have to run between the new highest block and the check of the audio ads'
    // status.
    StepFor(0.1);
    EXPECT_TRUE(Display().AudioAdsStatus());
    EXPECT_EQ(ads->audioAds().audioAdLocation(), AudioAdLocation::TopLeft);
    EXPECT_EQ(ads->audioAds().audioAdOffset().x, 30);

    Click("Game Canvas/Top Elements/Home Button");
    StepUntil([&] { return Current() == &root->Shell().mainMenu; });
    // The highest block still meets the threshold here, so leaving the game screen is what stops
    // the audio ads.
    EXPECT_FALSE(Display().AudioAdsStatus());
}

} // namespace
