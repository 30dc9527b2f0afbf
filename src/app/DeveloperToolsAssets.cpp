/*
 * Reads whether the developer tools are on, enables their variables and connects their popups to
 * the UI system.
 */
#include "app/DeveloperToolsAssets.hpp"

#include "framework/storage/PersistedVariables.hpp"
#include "platform/Settings.hpp"
#include "shell/ui/UISystem.hpp"

namespace app {

DeveloperToolsAssets::DeveloperToolsAssets(const platform::Settings& settings)
    : enabled(settings.GetBool(kSettingKey, false)) {}

void DeveloperToolsAssets::Register(PersistedVariables& variables) {
    fakeRewardedAds.OnEnable();
    nextValues.OnEnable();
    // Enabled like the others but not handed to storage below, so this switch is not among the
    // saved ones.
    zentrixUser.OnEnable();
    variables.Add(fakeRewardedAds);
    variables.Add(nextValues);
}

void DeveloperToolsAssets::Configure(UISystem& ui) {
    for (UIStatePopup* state : {&debugMenu, &performancePanel}) {
        state->SetSystem(&ui);
    }
}

} // namespace app
