/*
 * Defines the JSON record support for OnboardingItem over the three fields listed.
 */
#include "shell/uitools/OnboardingItem.hpp"

#include "framework/serializers/JsonRecord.hpp"

TALLYWORKS_JSON_RECORD_DEFINE(OnboardingItem, show_tutorial, level, text)
