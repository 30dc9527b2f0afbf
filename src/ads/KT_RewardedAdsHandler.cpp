/*
 * Answers a request for a rewarded video and shows the best loaded unit at once, without the wait
 * interstitials allow. AttemptShow returns early for an access refusal or when no unit can show,
 * and runs notLoadedAction in both cases. Otherwise BeginShow comes first, then HandOver takes the
 * callback that picks the closing action.
 */
#include "ads/KT_RewardedAdsHandler.hpp"

#include "ads/AdsSystem.hpp"
#include "framework/utils/ActionExtensions.hpp"

void KT_RewardedAdsHandler::AttemptShow(const std::string& placement, std::string& result,
                                        std::function<void()> rewardAction,
                                        std::function<void()> notRewardedAction,
                                        std::function<void()> notLoadedAction) {
    // The false leaves out the no-ads check, so players without other ads can still ask for
    // rewards.
    if (std::optional<std::string> refusal = AccessRefusal(ActionsForDeviceGroup::disable_rewarded, false)) {
        ReportRefusal(placement, *refusal);
        result = std::move(*refusal);
        ActionExtensions::Fire(notLoadedAction);
        return;
    }
    AdUnit* unit = HighestPriorityLoadedUnit();
    if (ShowInProgress() || unit == nullptr) {
        // With no units configured there is none to report the attempt against, so only the result
        // is set.
        if (ads().empty()) {
            result = "No ad";
        } else {
            result = "AttempShow " + (ShowInProgress() ? std::string("showing") : NotLoadedReason());
            ReportAttempt(FirstStandardUnit(), placement, result);
        }
        LoadOnDemand();
        ActionExtensions::Fire(notLoadedAction);
        return;
    }
    result = "Attempt show rewarded";
    ReportAttempt(unit, placement, "success");
    BeginShow(*unit);
    HandOver(IndexOf(*unit), placement,
             [rewardAction = std::move(rewardAction), notRewardedAction = std::move(notRewardedAction)](
                 bool earned) { ActionExtensions::Fire(earned ? rewardAction : notRewardedAction); });
}
