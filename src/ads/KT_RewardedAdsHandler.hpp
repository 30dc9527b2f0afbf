#pragma once

#include "ads/KT_AdsHandler.hpp"

#include <functional>
#include <string>
#include <vector>

// Rewarded videos: no no-ads check, no level threshold and no gap. Every request ends in
// exactly one of its actions: notLoadedAction at once, inside AttemptShow, when it is
// refused or nothing is loaded; when the ad closes, rewardAction if the reward was earned
// during that showing, else notRewardedAction.
class KT_RewardedAdsHandler : public KT_AdsHandler {
public:
    KT_RewardedAdsHandler(AdsSystem& system, std::vector<AdUnitSettings> units)
        : KT_AdsHandler(system, platform::AdFormat::Rewarded, std::move(units)) {}

    void AttemptShow(const std::string& placement, std::string& result, std::function<void()> rewardAction,
                     std::function<void()> notRewardedAction, std::function<void()> notLoadedAction);
};
