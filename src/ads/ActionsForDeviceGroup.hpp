#pragma once

#include <vector>

// What the app-not-responding monitor decides for the device's group.
enum class ActionsForDeviceGroup {
    none = 0,
    disable_ads = 1,
    disable_banner = 2,
    disable_mrec = 3,
    disable_interstitial = 4,
    disable_rewarded = 5,
    disable_caching = 6,
    disable_banner_caching = 7,
    disable_mrec_caching = 8,
    disable_interstitial_caching = 9,
    disable_rewarded_caching = 10,
};

using DeviceGroupActions = std::vector<ActionsForDeviceGroup>;
