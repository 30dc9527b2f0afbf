#pragma once

#include "ads/AdsRecordVariable.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"

#include <vector>

// One row of the ad-break table: from the DisplayCount-th ad break of a game on, an ad
// break waits TimePassed gameplay seconds since the last and pays RewardAmount diamonds.
struct InterstitialTriggerSettings {
    int DisplayCount = 1;
    int TimePassed = 0;
    int RewardAmount = 0;
};
TALLYWORKS_JSON_RECORD_DECLARE(InterstitialTriggerSettings)

// The remote ad-break rules: the highest board power from which a game's ad breaks may
// start, and the table.
struct InterstitialTriggerSettingsList {
    int CurrentGameMinBlockUnlocked = 0;
    std::vector<InterstitialTriggerSettings> Triggers;
};
TALLYWORKS_JSON_RECORD_DECLARE(InterstitialTriggerSettingsList)

using InterstitialAdsSettings_Configurable = AdsRecordVariable_Configurable<InterstitialTriggerSettingsList>;
