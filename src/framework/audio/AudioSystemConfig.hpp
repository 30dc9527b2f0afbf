#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"

// "GameConfig_AudioSystem": how many pooled sources are made at start, how many more
// each time the pool runs dry, and how long a switch takes to fade its group (seconds).
struct AudioSystemConfig {
    int poolSize = 8;
    int poolExtendAmount = 4;
    float fadeDuration = 0.5f;
};
TALLYWORKS_JSON_RECORD_DECLARE(AudioSystemConfig)
