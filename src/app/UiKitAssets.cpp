/*
 * Keeps the onboarding checker enabled for as long as this object lives, and enters the hint and
 * its shown flag among the persisted variables.
 */
#include "app/UiKitAssets.hpp"

#include "framework/storage/PersistedVariables.hpp"

namespace app {

// The checker is declared last, so the event and variables it is given are already constructed.
UiKitAssets::UiKitAssets(IntVariable& playerLevel)
    : onboardingChecker(onGameStart, playerLevel, {{&powerUpsOnboarding, &powerUpsOnboardingDisplayed}}) {
    onboardingChecker.Enable();
}

UiKitAssets::~UiKitAssets() {
    onboardingChecker.Disable();
}

void UiKitAssets::Register(PersistedVariables& variables) {
    powerUpsOnboarding.OnEnable();
    variables.Add(powerUpsOnboarding);
    powerUpsOnboardingDisplayed.OnEnable();
    variables.Add(powerUpsOnboardingDisplayed);
}

} // namespace app
