/*
 * Ties the remote ads rules to their JSON form by naming the members that the record carries.
 */
#include "ads/AdSystemConfig.hpp"

#include "framework/serializers/JsonRecord.hpp"

TALLYWORKS_JSON_RECORD_DEFINE(AdSystemConfig, interstitial_start, min_time_between_ads, ad_high_cpm_start,
                              ad_high_cpm_force_impressions, appopen_enabled, appopen_min_pause,
                              waterfall_tracking, ads_disabled, ads_disabled_quality, disable_ad_precaching)
