#pragma once

#include "ads/ActionsForDeviceGroup.hpp"
#include "ads/AdsRecordVariable.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One remote rule of the app-not-responding monitor: devices it applies to and what it
// does to their ads.
struct ANRDeviceGroupRule {
    // Empty: every device.
    std::vector<std::string> device_models;
    // Above 0: only while the device's last app-not-responding event is at most this many
    // days old (a device without one is spared).
    int max_days_since_anr = 0;
    // `ActionsForDeviceGroup` numbers.
    std::vector<int> actions;
};
TALLYWORKS_JSON_RECORD_DECLARE(ANRDeviceGroupRule)

struct ANRDeviceGroupRules {
    std::vector<ANRDeviceGroupRule> rules;

    // The actions of every rule that applies, in rule order, each once. Numbers outside
    // the known actions (and "none") are skipped.
    DeviceGroupActions ActionsFor(std::string_view deviceModel, std::int64_t lastAnrTimestamp,
                                  std::int64_t now) const;
};
TALLYWORKS_JSON_RECORD_DECLARE(ANRDeviceGroupRules)

using ANRDeviceGroupRules_Configurable = AdsRecordVariable_Configurable<ANRDeviceGroupRules>;
