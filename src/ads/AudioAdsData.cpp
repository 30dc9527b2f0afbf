/*
 * Lists the AudioAdsData fields that take part in its JSON form.
 */
#include "ads/AudioAdsData.hpp"

#include "framework/serializers/JsonRecord.hpp"

TALLYWORKS_JSON_RECORD_DEFINE(AudioAdsData, enabled, start, cooldown, session_delay, interstitial_delay,
                              limit, provider)
