#include "app/TutorialAssets.hpp"

#include "framework/storage/PersistedVariables.hpp"

namespace app {

TutorialAssets::TutorialAssets(const engine::Resources& resources,
                               const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch)
    : firstGameSkipToTutorial("first_game_skip_to_tutorial", true, remoteConfig, onFetch),
      tutorialSettings("tutorial_settings", TutorialSettings::Load(resources), remoteConfig, onFetch) {}

void TutorialAssets::Register(PersistedVariables& variables) {
    const auto add = [&variables](auto& variable) {
        variable.OnEnable();
        variables.Add(variable);
    };
    add(needsToShowTutorial);
    add(tutorialInProgress);
    add(firstGameSkipToTutorial);
    add(tutorialSettings);
}

} // namespace app
