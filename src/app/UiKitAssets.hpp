#pragma once

#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UIStatePopup.hpp"
#include "shell/uitools/GenericOnboardingEvent.hpp"
#include "shell/uitools/OnboardingItem.hpp"
#include "shell/uitools/OnboardingVariable_Checker.hpp"

#include <vector>

class PersistedVariables;
class UIStateBase;

namespace app {

// The onboarding popup's data: its state, its request event, the game start the checker
// listens to, and the hints with their shown flags (saved in the "onboarding" group, so a
// hint shows once per install). The one hint, pointing at the hammer of the power-up
// bar, is off until switched on (no screen of the game asks for it yet; the developer
// signal "onboarding" does).
struct UiKitAssets {
    explicit UiKitAssets(IntVariable& playerLevel);
    ~UiKitAssets();

    void Register(PersistedVariables& variables);
    std::vector<UIStateBase*> States() { return {&onboardingPopup}; }

    static constexpr const char* kPowerUpsTutorialName = "power_ups";

    UIStatePopup onboardingPopup{"OnboardingPopup", nullptr};
    GenericOnboardingEvent genericOnboarding;
    SimpleEvent onGameStart;
    OnboardingVariable powerUpsOnboarding{"PlayerData_Onboarding_PowerUps",
                                          OnboardingItem{false, 0, "onboarding_power_ups"}};
    BoolVariable powerUpsOnboardingDisplayed{"PlayerData_Onboarding_PowerUps_Displayed", false};
    OnboardingVariable_Checker onboardingChecker;
};

} // namespace app
