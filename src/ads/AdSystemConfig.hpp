#pragma once

#include "ads/AdsRecordVariable.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"

// The remote rules of the ads service that the game's ads depend on. A member missing
// from a remote record takes the value below.
struct AdSystemConfig {
    // Level from which interstitials may show.
    int interstitial_start = 2;
    float min_time_between_ads = 30.0f;
    // High-priority units skip the level and gap rules for this many impressions, from
    // this progress level on.
    int ad_high_cpm_start = 1;
    int ad_high_cpm_force_impressions = 0;
    bool appopen_enabled = false;
    int appopen_min_pause = 30;
    bool waterfall_tracking = false;
    bool ads_disabled = false;
    // Devices at or below this quality level get no ads; -1 spares every device.
    int ads_disabled_quality = -1;
    // Units load only when an ad is asked for, not ahead of time.
    bool disable_ad_precaching = false;
};
TALLYWORKS_JSON_RECORD_DECLARE(AdSystemConfig)

using AdSystemConfig_Configurable = AdsRecordVariable_Configurable<AdSystemConfig>;
