/*
 * Gives an ad unit's settings their JSON form.
 */
#include "ads/AdUnit.hpp"

#include "framework/serializers/JsonRecord.hpp"

TALLYWORKS_JSON_RECORD_DEFINE(AdUnitSettings, id, is_high_cpm)
