#pragma once

#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "platform/DateTime.hpp"
#include "shell/ui/UIBehaviour.hpp"

#include <functional>
#include <vector>

class BoolVariable;
class DateTimeVariable;
class IntVariable;
class SimpleTimerVariable;

namespace engine {
class SceneObject;
}

namespace Kestrion::Tallyworks::UI {

class ClaimRewardButton;
class DailyRewardGift;

struct DailyRewardsPopupSettings {
    std::function<bool()> isRewardedAdReady;
    // The day slots and each day's diamonds, in order.
    std::vector<DailyRewardGift*> gifts;
    std::vector<IntVariable_Configurable*> rewards;
    // Consecutive days claimed.
    IntVariable* lastDailyBonusStreak = nullptr;
    // When the next gift is due: the local midnight after the last claim.
    DateTimeVariable* lastRewardedTimeVariable = nullptr;
    // Counts down to the next gift; optional.
    SimpleTimerVariable* nextRewardTimer = nullptr;
    engine::SceneObject* watchAddButton = nullptr;
    engine::SceneObject* collectButton = nullptr;
    engine::SceneObject* closeScreenButton = nullptr;
    engine::SceneObject* nextRewardTimeText = nullptr;
    // Every way to claim today's gift (plain and through an ad).
    std::vector<ClaimRewardButton*> claimRewardButtons;
    BoolVariable* fakeRewardedAds = nullptr;
    // The game clock's local time.
    std::function<platform::DateTime()> localNow;
};

// The daily rewards: five gifts for consecutive days. Once the stored next-reward time has
// passed, today's gift can be claimed, plainly or through a rewarded ad; claiming moves
// that time to the coming local midnight and lengthens the streak. Otherwise a countdown to
// midnight shows.
class DailyRewardsPopup : public UIBehaviour {
public:
    static constexpr int kLastDay = 4;

    DailyRewardsPopup(UIBehaviourSettings settings, DailyRewardsPopupSettings daily);

    void OnOpened() override;
    void OnClosed() override;
    void CheckStatus();
    // After a claim: the next gift comes at the coming local midnight.
    void SaveRewardedTime();
    void InitTimer();
    // The gift that can be claimed (or was claimed today), 0..4.
    int DayIndex() const;

private:
    // Seconds since the next gift became due; negative while it is still ahead.
    double SecondsSinceDue() const;
    platform::DateTime Now() const;
    void LockClaims();

    DailyRewardsPopupSettings _daily;
};

} // namespace Kestrion::Tallyworks::UI
