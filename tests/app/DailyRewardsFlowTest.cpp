#include "AppFlowFixture.hpp"
#include "app/DailyRewardsAssets.hpp"
#include "app/RewardedAds.hpp"
#include "framework/serializers/ValueSerializers.hpp"
#include "progression/DailyRewardGift.hpp"
#include "progression/RewardedAdButton.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

using Kestrion::Tallyworks::UI::DailyRewardGift;
using Kestrion::Tallyworks::UI::RewardedAdButton;
using Status = Kestrion::Tallyworks::UI::DailyRewardGiftStatus;

constexpr const char* kPanel = "Daily Rewards Popup/Content/Panel/";

// A returning player whose daily gift is due: the menu's start-up check opens the popup.
class DailyRewardsFlowTest : public apptest::AppFlowFixture {
protected:
    // The next gift became due at `due`, after `streak` days claimed in a row.
    void SeedDaily(platform::DateTime due, int streak) {
        testsupport::SeedFinishedTutorial(folder.Path());
        testsupport::detail::Seed(
            data, {{app::DailyRewardsAssets::kNextRewardTimeKey, CustomSerializer_DateTime{}.Serialize(due)},
                   {"PlayerData_DailyBonusStreak", std::to_string(streak)}});
    }
    app::DailyRewardsAssets& Daily() { return root->DailyRewards(); }
    bool PopupShown() { return Current() == &Daily().dailyRewardsPopup; }
    void OpenPopup() {
        StartUpToTheMenu();
        StepUntil([&] { return PopupShown(); });
        StepFor(0.5);
    }
    std::array<Status, 5> Gifts() {
        std::array<Status, 5> statuses{};
        for (std::size_t day = 0; day < statuses.size(); ++day) {
            statuses[day] = Object(std::string(kPanel) + "Gifts/Day " + std::to_string(day + 1))
                                .GetComponent<DailyRewardGift>()
                                ->Status();
        }
        return statuses;
    }
    int Diamonds() { return root->Progress().diamonds.Balance(); }
    std::string SavedDiamonds() { return root->SaveStore().GetString("PlayerData_Diamonds").value_or(""); }
    // Claims plainly, pressing twice in one frame as a double tap may, until the popup closes.
    void Collect() {
        Click(std::string(kPanel) + "Collect Button");
        Click(std::string(kPanel) + "Collect Button");
        StepUntil([&] { return !PopupShown(); });
        StepFor(0.2);
    }
    // The game clock's offset moved on by whole days during a game; back on the menu, its
    // check finds the next gift due.
    void DaysLater(int days) {
        Click("Main Menu/Content/New Game Button");
        StepUntil([&] { return State() == apptest::GameState::ReadyForInput; });
        TimerOffset offset = root->TimeOffset().Value();
        offset.d += days;
        root->TimeOffset().SetValue(offset);
        StepFor(0.1);
        Click("Game Canvas/Top Elements/Home Button");
        StepUntil([&] { return PopupShown(); });
        StepFor(0.5);
    }
    // Due an hour ago: today's gift, with the streak kept.
    static platform::DateTime AnHourAgo() { return app::DailyRewardsAssets::LocalNow().AddDays(-1.0 / 24); }
};

TEST_F(DailyRewardsFlowTest, AClaimPaysOnceAndTheStreakAdvancesDayByDay) {
    SeedDaily(AnHourAgo(), 0);
    OpenPopup();
    EXPECT_EQ(Gifts(), (std::array{Status::ACTIVE, Status::INACTIVE, Status::INACTIVE, Status::INACTIVE,
                                   Status::INACTIVE}));
    const int before = Diamonds();
    Collect();
    EXPECT_EQ(Diamonds(), before + 10);
    EXPECT_EQ(SavedDiamonds(), std::to_string(before + 10));
    EXPECT_EQ(Daily().dailyBonusStreak.Value(), 1);
    // The next gift is due at the coming local midnight.
    const platform::DateTime now = app::DailyRewardsAssets::LocalNow();
    EXPECT_EQ(Daily().nextRewardTime.Value(), now.Date().AddDays(1));
    EXPECT_EQ(root->SaveStore().GetString(app::DailyRewardsAssets::kNextRewardTimeKey).value_or(""),
              CustomSerializer_DateTime{}.Serialize(now.Date().AddDays(1)));

    // Opened again the same day: today's gift shows claimed, with the countdown and a way out.
    Daily().dailyRewardsPopup.Activate();
    StepFor(0.5);
    EXPECT_EQ(Gifts()[0], Status::COLLECTED);
    EXPECT_FALSE(Shown(std::string(kPanel) + "Collect Button"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "Close Button"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "Next Reward Time"));
    Click(std::string(kPanel) + "Close Button");
    StepUntil([&] { return !PopupShown(); });

    DaysLater(1);
    EXPECT_EQ(Gifts(), (std::array{Status::COLLECTED, Status::ACTIVE, Status::INACTIVE, Status::INACTIVE,
                                   Status::INACTIVE}));
    Collect();
    EXPECT_EQ(Diamonds(), before + 10 + 20);
    EXPECT_EQ(Daily().dailyBonusStreak.Value(), 2);
}

// The claim is made as the gift starts to pay: a run ended while the coins fly must not
// find the gift still due.
TEST_F(DailyRewardsFlowTest, TheClaimIsSavedBeforeTheCoinsArrive) {
    SeedDaily(AnHourAgo(), 0);
    OpenPopup();
    Click(std::string(kPanel) + "Collect Button");
    StepFor(0.05);
    ASSERT_TRUE(PopupShown()) << "the coins are still flying";
    const platform::DateTime now = app::DailyRewardsAssets::LocalNow();
    EXPECT_EQ(Daily().nextRewardTime.Value(), now.Date().AddDays(1));
    EXPECT_EQ(Daily().dailyBonusStreak.Value(), 1);
}

TEST_F(DailyRewardsFlowTest, ADaySkippedStartsTheStreakOver) {
    SeedDaily(AnHourAgo(), 0);
    OpenPopup();
    Collect();
    ASSERT_EQ(Daily().dailyBonusStreak.Value(), 1);
    // The gift came due a day later and nobody claimed it for a whole day after that.
    DaysLater(3);
    EXPECT_EQ(Daily().dailyBonusStreak.Value(), 0);
    EXPECT_EQ(Gifts()[0], Status::ACTIVE);
}

TEST_F(DailyRewardsFlowTest, AGiftNotYetDueOpensNothing) {
    SeedDaily(app::DailyRewardsAssets::LocalNow().AddDays(1), 2);
    StartUpToTheMenu();
    StepFor(1.0);
    EXPECT_EQ(Current(), &root->Shell().mainMenu);
    EXPECT_EQ(Daily().dailyBonusStreak.Value(), 2);
}

// The play sign follows the video's readiness while the popup shows.
TEST_F(DailyRewardsFlowTest, ThePlaySignShowsOnceAVideoIsReady) {
    SeedDaily(AnHourAgo(), 0);
    StartUpToTheMenu();
    StepUntil([&] { return PopupShown(); });
    const std::string marker = std::string(kPanel) + "Due/Watch Ad Button/Video Marker";
    const auto rewarded = app::RewardedAdsOf(*root);
    if (!rewarded.isReady()) {
        EXPECT_FALSE(Object(marker).ActiveSelf());
    }
    StepUntil([&] { return rewarded.isReady(); }, 5.0);
    EXPECT_TRUE(Object(marker).ActiveSelf());
}

TEST_F(DailyRewardsFlowTest, AWatchedAdMultipliesTheGiftByTheStripsMultiplier) {
    SeedDaily(AnHourAgo(), 3);
    OpenPopup();
    const std::string watch = std::string(kPanel) + "Due/Watch Ad Button";
    // The stand-in fills its first load a second after start-up.
    StepUntil([&] { return Shown(watch); }, 5.0);
    const int before = Diamonds();
    Click(watch);
    const int multiplier = Daily().rewardMultiplier.Value();
    EXPECT_TRUE(multiplier == 2 || multiplier == 3 || multiplier == 5) << multiplier;
    StepUntil([&] { return !PopupShown(); }, 10.0);
    StepFor(0.2);
    // Day 4's gift is 40.
    EXPECT_EQ(Diamonds(), before + 40 * multiplier);
    EXPECT_EQ(SavedDiamonds(), std::to_string(before + 40 * multiplier));
    EXPECT_FALSE(root->Progress().displayingAd.Value());
    EXPECT_EQ(Daily().dailyBonusStreak.Value(), 4);
}

TEST_F(DailyRewardsFlowTest, AFirstRunOpensNoPopup) {
    LaunchAsNewPlayer();
    StepFor(2.0);
    EXPECT_NE(Current(), &Daily().dailyRewardsPopup);
}

} // namespace
