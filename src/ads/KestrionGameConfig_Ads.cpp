/*
 * Defines the JSON record of the unit lists, one per format.
 */
#include "ads/KestrionGameConfig_Ads.hpp"

#include "framework/serializers/JsonRecord.hpp"

TALLYWORKS_JSON_RECORD_DEFINE(AdUnitLists, interstitial, rewarded, banner)
