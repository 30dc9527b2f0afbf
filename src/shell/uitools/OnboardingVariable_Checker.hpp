#pragma once

#include "engine/Callback.hpp"
#include "framework/events/EventAsset.hpp"

#include <functional>
#include <vector>

class BoolVariable;
class IntVariable;
class OnboardingVariable;

// One hint and the flag that it has been shown.
struct OnboardingObject {
    OnboardingVariable* variable = nullptr;
    BoolVariable* displayed = nullptr;
};

// Picks the hint to show when a game starts: the first one, in order, that is on, whose
// level the player has reached and that has not been shown; it is told to onboardingAction
// a frame later. Listens to the game start while enabled.
class OnboardingVariable_Checker : public engine::Trackable {
public:
    OnboardingVariable_Checker(SimpleEvent& onGameStart, IntVariable& levelVariable,
                               std::vector<OnboardingObject> onboarding, bool useDelay = true);
    ~OnboardingVariable_Checker() override { EndLife(); }

    void Enable();
    void Disable();
    void Check();

    std::function<void(const OnboardingObject&)> onboardingAction;

private:
    void Pick();

    SimpleEvent& _onGameStart;
    IntVariable& _levelVariable;
    std::vector<OnboardingObject> _onboarding;
    bool _useDelay;
};
