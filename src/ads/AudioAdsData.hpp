#pragma once

#include "ads/AdsRecordVariable.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"

#include <string>

// The remote rules of audio ads. Times are seconds; `limit` is the number of audio ads
// per window (a window starts with each reset of the count).
struct AudioAdsData {
    bool enabled = true;
    int start = 3;
    int cooldown = 90;
    int session_delay = 60;
    int interstitial_delay = 30;
    int limit = 1;
    std::string provider = "local";
};
TALLYWORKS_JSON_RECORD_DECLARE(AudioAdsData)

using AudioAdsData_Configurable = AdsRecordVariable_Configurable<AudioAdsData>;
