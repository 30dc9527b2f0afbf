/*
 * Builds the per-day variables from a table of default diamonds, then enables the rewards'
 * variables, hands the saved ones to storage and connects the popup and the first-game condition
 * to their systems.
 */
#include "app/DailyRewardsAssets.hpp"

#include "framework/storage/PersistedVariables.hpp"
#include "framework/time/TimeController.hpp"
#include "shell/ui/UISystem.hpp"

#include <string>

namespace app {
namespace {
// Day 1 to day 5: the streak is worth keeping up.
constexpr std::array<int, DailyRewardsAssets::kDays> kDailyDiamonds{10, 20, 30, 40, 60};
} // namespace

DailyRewardsAssets::DailyRewardsAssets(const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch)
    : use5xMultiplierAnimation("use_5x_multiplier_animation", false, remoteConfig, onFetch) {
    for (std::size_t day = 0; day < rewards.size(); ++day) {
        // Names count from 1 and the arrays from 0: index 0 becomes "daily_reward_1" with a
        // default of 10 diamonds, index 4 "daily_reward_5" with 60.
        rewards[day] = std::make_unique<IntVariable_Configurable>("daily_reward_" + std::to_string(day + 1),
                                                                  kDailyDiamonds[day], remoteConfig, onFetch);
        dayNumbers[day] = std::make_unique<IntVariable>("DailyRewardDay" + std::to_string(day + 1),
                                                        static_cast<int>(day) + 1);
    }
}

void DailyRewardsAssets::Register(PersistedVariables& variables) {
    // Generic, as the variables have different types; each is enabled before storage gets it.
    const auto add = [&variables](auto& variable) {
        variable.OnEnable();
        variables.Add(variable);
    };
    add(dailyBonusStreak);
    add(nextRewardTime);
    add(rewardMultiplier);
    add(use5xMultiplierAnimation);
    for (auto& reward : rewards) {
        add(*reward);
    }
    // Enabled but not handed to storage: nextRewardTime is the saved value, the timer is not.
    nextRewardTimer.OnEnable();
}

platform::DateTime DailyRewardsAssets::LocalNow() {
    return TimeController::Now().ToLocalTime();
}

void DailyRewardsAssets::Configure(UISystem& ui, const StorageSystem* storage) {
    dailyRewardsPopup.SetSystem(&ui);
    notFirstGame.SetStorageSystem(storage);
}

} // namespace app
