/*
 * Builds the daily rewards popup from engine objects and checks which gift it offers, what a claim
 * pays and when the next gift falls due. The streak, the due time and the current time are set by
 * the tests, so no result depends on the real clock. Opening the popup goes through its UI state,
 * as in the game, and frames are stepped to let it settle. MakePopup has to run first, since the
 * other helpers use the objects it creates.
 */
#include "progression/DailyRewardsPopup.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/RemoteConfigService.hpp"
#include "progression/ClaimRewardButton.hpp"
#include "progression/DailyRewardGift.hpp"
#include "shell/ui/UIState.hpp"
#include "shell/ui/UIStatePopup.hpp"
#include "shell/ui/UISystem.hpp"
#include "support/EngineFixture.hpp"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Kestrion::Tallyworks::UI;
using Status = DailyRewardGiftStatus;

// Five gifts of 10 to 50 diamonds and two ways to claim, on a clock the test sets; the
// claims credit at once (nothing flies the diamonds in).
class DailyRewardsPopupTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }

    DailyRewardsPopup& MakePopup() {
        // Created inactive and switched on at the end, so the components do not become active
        // before all of their references are set.
        engine::SceneObject& root = scene().CreateObject("Daily", false);
        root.AddComponent<engine::ui::RectTransform>();
        root.AddComponent<engine::ui::Canvas>();
        root.AddComponent<engine::ui::CanvasGroup>();
        engine::SceneObject& content = root.CreateChild("Content");
        content.AddComponent<engine::ui::RectTransform>();
        DailyRewardsPopupSettings settings;
        for (int day = 0; day < 5; ++day) {
            engine::SceneObject& slot = content.CreateChild("Day");
            // Held by pointer because the settings keep the raw address; the variables stay in
            // place when the vector grows. The amounts run from 10 for index 0 to 50 for index 4.
            rewards.push_back(std::make_unique<IntVariable_Configurable>(
                "daily_reward_" + std::to_string(day + 1), 10 * (day + 1), remote, nullptr));
            settings.rewards.push_back(rewards.back().get());
            settings.gifts.push_back(&slot.AddComponent<DailyRewardGift>(
                DailyRewardGift::Parts{.canvasGroup = &slot.AddComponent<engine::ui::CanvasGroup>(),
                                       .frameContainer = &slot.CreateChild("Frame"),
                                       .uncollectedContainer = &slot.CreateChild("Uncollected"),
                                       .collectedContainer = &slot.CreateChild("Collected"),
                                       .rewardText = &slot.AddComponent<engine::ui::Label>()}));
        }
        // The order matters: tests reach the watch button as claims[0] and the collect button as
        // claims[1].
        for (const char* name : {"Watch", "Collect"}) {
            engine::SceneObject& object = content.CreateChild(name);
            object.AddComponent<engine::ui::RectTransform>();
            ClaimRewardButton::SceneReferences claim;
            claim.currency = &diamonds;
            claim.canvasGroup = &object.AddComponent<engine::ui::CanvasGroup>();
            claims.push_back(&object.AddComponent<ClaimRewardButton>(claim));
        }
        // An ad is always ready, so a hidden watch button in a test is due to the claim state and
        // not to a missing ad.
        settings.isRewardedAdReady = [] { return true; };
        settings.lastDailyBonusStreak = &streak;
        settings.lastRewardedTimeVariable = &nextReward;
        settings.watchAddButton = &claims[0]->Owner();
        settings.collectButton = &claims[1]->Owner();
        settings.closeScreenButton = &content.CreateChild("Close");
        settings.nextRewardTimeText = &content.CreateChild("Countdown");
        settings.claimRewardButtons = claims;
        // Reads the member at the time of the call, so a changed clock would reach the popup
        // without building it again.
        settings.localNow = [this] { return now; };
        UIBehaviourSettings behaviour;
        behaviour.uiSystem = &ui;
        behaviour.activeStates = {&state};
        auto& popup = root.AddComponent<DailyRewardsPopup>(behaviour, settings);
        root.SetActive(true);
        gifts = settings.gifts;
        close = settings.closeScreenButton;
        return popup;
    }
    void Open(int days, double secondsSinceDue) {
        streak.SetValue(days);
        // Positive values put the due time in the past and negative ones in the future: 60 gives
        // one minute ago, -60 one minute from now. Both variables are set before the state is
        // activated, so the popup opens on them.
        nextReward.SetValue(now.AddDays(-secondsSinceDue / 86400.0));
        state.Activate();
        StepFrames(5);
    }
    // Reads the gifts collected by MakePopup, so it must not be called before that has filled the
    // list with five.
    std::array<Status, 5> Statuses() const {
        std::array<Status, 5> statuses{};
        for (std::size_t i = 0; i < statuses.size(); ++i) {
            statuses[i] = gifts[i]->Status();
        }
        return statuses;
    }

    // Declared before the reward variables, which refer to it, so it is destroyed after them.
    platform::FakeRemoteConfigService remote;
    std::vector<std::unique_ptr<IntVariable_Configurable>> rewards;
    Resource_HardCurrency diamonds{"PlayerData_Diamonds", 0, "diamonds", false};
    IntVariable streak{"PlayerData_DailyBonusStreak", 0};
    DateTimeVariable nextReward{"PlayerData_DailyRewardTime", platform::DateTime::MinValue};
    // 23:59 local time.
    platform::DateTime now = platform::DateTime(2026, 12, 27, 23, 59, 0, 0, platform::DateTimeKind::Local);
    // Declared before the states that point to it, for the same reason.
    UISystem ui;
    UIStatePopup state{"DailyRewardsPopup", &ui};
    UIState menu{"MainMenu", &ui};
    std::vector<ClaimRewardButton*> claims;
    std::vector<DailyRewardGift*> gifts;
    engine::SceneObject* close = nullptr;
};

TEST_F(DailyRewardsPopupTest, TheStreakAndTheDueTimePickTodaysGift) {
    constexpr auto C = Status::COLLECTED, A = Status::ACTIVE, I = Status::INACTIVE;
    struct Case {
        const char* name;
        int streak;
        double secondsSinceDue;
        std::array<Status, 5> statuses;
        int pays;
        bool claimable;
    };
    // A streak of 3 marks three days as collected. If the due time has passed, day 4 is active and
    // pays 40; if not, nothing is active and the amount stays at day 3's 30. A streak of 7 is held
    // at the last day, so four gifts are collected and the fifth pays 50.
    const Case cases[] = {
        {"day 4 due", 3, 60, {C, C, C, A, I}, 40, true},
        {"day 3 claimed, day 4 still ahead", 3, -60, {C, C, C, I, I}, 30, false},
        {"a streak past five stays on the last day", 7, 60, {C, C, C, C, A}, 50, true},
    };
    MakePopup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.streak, c.secondsSinceDue);
        EXPECT_EQ(Statuses(), c.statuses);
        EXPECT_EQ(claims[1]->Owner().ActiveSelf(), c.claimable);
        EXPECT_EQ(claims[0]->Owner().ActiveSelf(), c.claimable);
        // Closing is offered only when there is nothing to claim, so it is the opposite of the two
        // claim buttons.
        EXPECT_EQ(close->ActiveSelf(), !c.claimable);
        // Back to zero, so that the balance below is what this one press paid.
        diamonds.SetValue(0);
        // Called directly because the second case hides the button, and its amount is to be
        // checked all the same.
        claims[1]->Activated();
        claims[1]->OnButtonPressed();
        EXPECT_EQ(diamonds.Balance(), c.pays);
        // Leaves the popup, so that the next round opens it afresh with its own streak and due
        // time.
        menu.Activate();
        StepFrames(5);
    }
}

TEST_F(DailyRewardsPopupTest, AClaimAtOneMinuteToMidnightMakesTheNextGiftDueAtMidnight) {
    DailyRewardsPopup& popup = MakePopup();
    Open(2, 60);
    popup.SaveRewardedTime();
    EXPECT_EQ(streak.Value(), 3);
    // Due at the next local midnight, one minute away, and not 24 hours after the claim. A player
    // who claims late in the evening can therefore claim again the next day at any hour.
    EXPECT_EQ(nextReward.Value(),
              platform::DateTime(2026, 12, 28, 0, 0, 0, 0, platform::DateTimeKind::Local));
}

TEST_F(DailyRewardsPopupTest, TwoClaimButtonsPressedInOneFramePayOnce) {
    MakePopup();
    Open(0, 60);
    // No frame is stepped between the presses, so the guard has to take effect within the first
    // press and cover both buttons. Streak 0 offers day 1, which pays 10 once and not 20 or 30.
    claims[1]->OnButtonPressed();
    claims[0]->OnButtonPressed();
    claims[1]->OnButtonPressed();
    EXPECT_EQ(diamonds.Balance(), 10);
}

} // namespace
