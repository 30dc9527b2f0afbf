/*
 * Lists the JSON fields of an ad-break row and of its table.
 */
#include "ads/InterstitialTriggerSettings.hpp"

#include "framework/serializers/JsonRecord.hpp"

TALLYWORKS_JSON_RECORD_DEFINE(InterstitialTriggerSettings, DisplayCount, TimePassed, RewardAmount)
TALLYWORKS_JSON_RECORD_DEFINE(InterstitialTriggerSettingsList, CurrentGameMinBlockUnlocked, Triggers)
