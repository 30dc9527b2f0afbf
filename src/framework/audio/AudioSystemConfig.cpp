/*
 * Defines the JSON record of AudioSystemConfig from the three fields listed.
 */
#include "framework/audio/AudioSystemConfig.hpp"

#include "framework/serializers/JsonRecord.hpp"

TALLYWORKS_JSON_RECORD_DEFINE(AudioSystemConfig, poolSize, poolExtendAmount, fadeDuration)
