#pragma once

#include "framework/events/EventAsset.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/storage/Condition_IsFirstGame.hpp"
#include "framework/variables/SimpleTimerVariable.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UIStatePopup.hpp"

#include <array>
#include <functional>
#include <memory>

class PersistedVariables;
class StorageSystem;
class UISystem;

namespace platform {
class IRemoteConfigService;
}

namespace app {

// The daily rewards' and the reward multiplier's shared state: the streak, when the next
// gift is due, each day's diamonds (remote-configured), the multiplier the strip writes
// and the popup's state. Made by the composition root.
class DailyRewardsAssets {
public:
    static constexpr int kDays = 5;
    static constexpr const char* kNextRewardTimeKey = "PlayerData_DailyRewardTime";

    DailyRewardsAssets(const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch);

    // Enables the variables and hands the saved ones to storage.
    void Register(PersistedVariables& variables);
    void Configure(UISystem& ui, const StorageSystem* storage);

    // The game clock (the developer tools' offset included) as the device's local time.
    static platform::DateTime LocalNow();

    UIStatePopup dailyRewardsPopup{"DailyRewardsPopup", nullptr};
    IntVariable dailyBonusStreak{"PlayerData_DailyBonusStreak", 0};
    // The smallest date: a player's first gift is due at once.
    DateTimeVariable nextRewardTime{kNextRewardTimeKey, platform::DateTime::MinValue};
    SimpleTimerVariable nextRewardTimer{"DailyRewardTimer", 0};
    std::array<std::unique_ptr<IntVariable_Configurable>, kDays> rewards;
    // 1 to 5, for the gifts' "Day {0}" titles.
    std::array<std::unique_ptr<IntVariable>, kDays> dayNumbers;
    // The multiplier under the strip's arrow, kept from the last swing.
    IntVariable rewardMultiplier{"PlayerData_RewardMultiplier", 1};
    // The swing that starts on the best cell.
    BoolVariable_Configurable use5xMultiplierAnimation;
    // Holds from the player's second game on: the first run goes straight to the tutorial.
    Condition_IsFirstGame notFirstGame{nullptr, true};
    // The start-up's daily check (streak reset, popup when due), which the main scene sets
    // and the home screen runs again on each later opening.
    std::function<void()> dailyCheck;
    // A claim's coins start (and whether the counter should come up for them), and arrive.
    BoolEvent animateCounter;
    SimpleEvent coinsArrived;
};

} // namespace app
