#pragma once

#include "engine/Component.hpp"

#include <string>

class OnboardingVariable;

// A button the onboarding popup may point at: pressing the popup's touch area over it
// does what the button does.
class OnboardingTarget : public engine::Component {
public:
    OnboardingTarget(std::string tutorialName_, OnboardingVariable* variable_, bool skipPopupClear_ = false)
        : skipPopupClear(skipPopupClear_), tutorialName(std::move(tutorialName_)), variable(variable_) {}

    virtual void Initialize() {}
    // Runs the click actions of the button on its object.
    virtual void Action();

    bool skipPopupClear;
    std::string tutorialName;
    OnboardingVariable* variable;

protected:
    unsigned Updates() const override { return kNoUpdates; }
};
