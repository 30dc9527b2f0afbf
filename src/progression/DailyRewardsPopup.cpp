/*
 * Works out from the stored due time and the streak which gift is today's and whether it can be
 * claimed. OnOpened sets the gifts and gives the claim buttons today's reward, while CheckStatus
 * switches the buttons and the countdown, and runs again when an ad loads or the timer calls back.
 * SaveRewardedTime records a claim by moving the due time and the streak, but does not redraw
 * anything.
 */
#include "progression/DailyRewardsPopup.hpp"

#include "engine/Callback.hpp"
#include "engine/SceneObject.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/utils/DateTimeExtensions.hpp"
#include "framework/variables/SimpleTimerVariable.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/ClaimRewardButton.hpp"
#include "progression/DailyRewardGift.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::UI {

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Ads::AdsEvents;

DailyRewardsPopup::DailyRewardsPopup(UIBehaviourSettings settings, DailyRewardsPopupSettings daily)
    : UIBehaviour(std::move(settings)), _daily(std::move(daily)) {
    // A press on one button locks them all. Pressed is raised before that button pays, and Lock
    // raises no event itself, so this does not loop.
    for (ClaimRewardButton* button : _daily.claimRewardButtons) {
        if (button != nullptr) {
            button->Pressed().Add([this] { LockClaims(); });
        }
    }
}

platform::DateTime DailyRewardsPopup::Now() const {
    return _daily.localNow ? _daily.localNow() : platform::DateTime::Now();
}

double DailyRewardsPopup::SecondsSinceDue() const {
    if (_daily.lastRewardedTimeVariable == nullptr) {
        return 0;
    }
    return (Now() - _daily.lastRewardedTimeVariable->Value()).TotalSeconds();
}

// The streak already counts today's claim while the due time is ahead, hence the minus one. A
// claim that makes the streak 3 keeps index 2 until midnight, and then 3 is next. A streak of 7
// stays on the last gift, 4, and a streak of 0 cannot go below 0.
int DailyRewardsPopup::DayIndex() const {
    const int streak = _daily.lastDailyBonusStreak != nullptr ? _daily.lastDailyBonusStreak->Value() : 0;
    return std::clamp(SecondsSinceDue() <= 0 ? streak - 1 : streak, 0, kLastDay);
}

void DailyRewardsPopup::OnOpened() {
    UIBehaviour::OnOpened();
    CheckStatus();
    // An ad that loads while the popup shows brings its button.
    if (Facade* bus = Facade::Instance()) {
        bus->AddSubscriber(AdsEvents::RewardedLoad, engine::Bind<&DailyRewardsPopup::CheckStatus>(this),
                           this);
    }
    if (_daily.gifts.size() != _daily.rewards.size()) {
        CoreLogger::Error("", {"DailyRewardsPopup"});
    }
    const double since = SecondsSinceDue();
    const int day = DayIndex();
    // A day beyond the list has no reward: its gift shows 0, and the buttons are given null.
    const auto reward = [this](int index) -> IntVariable_Configurable* {
        return index < static_cast<int>(_daily.rewards.size())
                   ? _daily.rewards[static_cast<std::size_t>(index)]
                   : nullptr;
    };
    for (std::size_t i = 0; i < _daily.gifts.size(); ++i) {
        DailyRewardGift* gift = _daily.gifts[i];
        if (gift == nullptr) {
            continue;
        }
        const int index = static_cast<int>(i);
        DailyRewardGiftStatus status = DailyRewardGiftStatus::INACTIVE;
        // With a streak of 2 and the gift due, day is 2: gifts 0 and 1 are collected, 2 is active
        // and the rest are inactive. After the claim the streak is 3 and day is still 2, but gift
        // 2 now counts as collected.
        if (index < day || (index == day && since <= 0)) {
            status = DailyRewardGiftStatus::COLLECTED;
        } else if (index == day) {
            status = DailyRewardGiftStatus::ACTIVE;
        }
        IntVariable_Configurable* amount = reward(index);
        gift->SetStatus(status, amount != nullptr ? amount->Value() : 0);
    }
    for (ClaimRewardButton* button : _daily.claimRewardButtons) {
        if (button != nullptr) {
            button->UpdateBaseReward(reward(day));
        }
    }
}

void DailyRewardsPopup::OnClosed() {
    UIBehaviour::OnClosed();
    if (Facade* bus = Facade::Instance()) {
        // Removes by the same owner pointer that OnOpened subscribed with.
        bus->RemoveSubscribers(AdsEvents::RewardedLoad, this);
    }
}

void DailyRewardsPopup::CheckStatus() {
    const double since = SecondsSinceDue();
    const bool due = since >= 0;
    // The fake-ads switch counts as a ready ad, even when no ad check is wired.
    const bool adReady = (_daily.isRewardedAdReady && _daily.isRewardedAdReady()) ||
                         (_daily.fakeRewardedAds != nullptr && _daily.fakeRewardedAds->Value());
    const auto show = [](engine::SceneObject* object, bool on) {
        if (object != nullptr) {
            object->SetActive(on);
        }
    };
    show(_daily.watchAddButton, due && adReady);
    show(_daily.collectButton, due);
    show(_daily.closeScreenButton, !due);
    show(_daily.nextRewardTimeText, !due);
    // The timer calls back into this method, so the buttons return without reopening the popup,
    // and a check that comes too early starts the countdown again.
    if (!due) {
        InitTimer();
    }
}

void DailyRewardsPopup::InitTimer() {
    if (_daily.nextRewardTimer != nullptr) {
        _daily.nextRewardTimer->StartWithInitialTime(DateTimeExtensions::GetSecondsUntilMidnight(),
                                                     [this] { CheckStatus(); });
    }
}

// The time of day is dropped before the day is added: a claim at 15:30 stores 00:00 of the next
// day, not 15:30.
void DailyRewardsPopup::SaveRewardedTime() {
    if (_daily.lastRewardedTimeVariable != nullptr) {
        _daily.lastRewardedTimeVariable->SetValue(Now().Date().AddDays(1));
    }
    if (_daily.lastDailyBonusStreak != nullptr) {
        _daily.lastDailyBonusStreak->SetValue(_daily.lastDailyBonusStreak->Value() + 1);
    }
}

void DailyRewardsPopup::LockClaims() {
    for (ClaimRewardButton* button : _daily.claimRewardButtons) {
        if (button != nullptr) {
            button->Lock();
        }
    }
}

} // namespace Kestrion::Tallyworks::UI
