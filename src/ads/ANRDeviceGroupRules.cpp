/*
 * Chooses the ad actions for one device from a list of rules. `ActionsFor` walks the rules in
 * order, lets `Applies` test the device model and the age of the last event, and merges the action
 * numbers of those that match into one list without repeats.
 */
#include "ads/ANRDeviceGroupRules.hpp"

#include "framework/serializers/JsonRecord.hpp"

#include <algorithm>

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

bool Applies(const ANRDeviceGroupRule& rule, std::string_view deviceModel, std::int64_t lastAnrTimestamp,
             std::int64_t now) {
    if (!rule.device_models.empty() &&
        std::ranges::find(rule.device_models, deviceModel) == rule.device_models.end()) {
        return false;
    }
    if (rule.max_days_since_anr <= 0) {
        return true;
    }
    // With a limit of 7 days the window is 604,800 seconds: an event exactly that old still
    // counts, one a second older does not. A timestamp of 0 or below means no event and fails the
    // rule.
    return lastAnrTimestamp > 0 && now - lastAnrTimestamp <= rule.max_days_since_anr * kSecondsPerDay;
}

} // namespace

DeviceGroupActions ANRDeviceGroupRules::ActionsFor(std::string_view deviceModel,
                                                   std::int64_t lastAnrTimestamp, std::int64_t now) const {
    constexpr int kFirst = static_cast<int>(ActionsForDeviceGroup::disable_ads);
    constexpr int kLast = static_cast<int>(ActionsForDeviceGroup::disable_rewarded_caching);
    DeviceGroupActions actions;
    for (const ANRDeviceGroupRule& rule : rules) {
        if (!Applies(rule, deviceModel, lastAnrTimestamp, now)) {
            continue;
        }
        for (const int number : rule.actions) {
            const auto action = static_cast<ActionsForDeviceGroup>(number);
            // The range test is on the raw number, so 0 and 11 are both dropped.
            if (number >= kFirst && number <= kLast && std::ranges::find(actions, action) == actions.end()) {
                actions.push_back(action);
            }
        }
    }
    return actions;
}

TALLYWORKS_JSON_RECORD_DEFINE(ANRDeviceGroupRule, device_models, max_days_since_anr, actions)
TALLYWORKS_JSON_RECORD_DEFINE(ANRDeviceGroupRules, rules)
