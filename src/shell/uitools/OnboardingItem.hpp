#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <string>

// One onboarding hint: whether it is on, from which player level, and its text key.
struct OnboardingItem {
    bool show_tutorial = false;
    int level = 0;
    std::string text;
};
TALLYWORKS_JSON_RECORD_DECLARE(OnboardingItem)

class OnboardingVariable
    : public ReactiveVariable_CustomSerialized<OnboardingItem, CustomSerializer_JSON<OnboardingItem>> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
};
