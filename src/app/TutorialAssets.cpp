#include "app/TutorialAssets.hpp"

#include "framework/storage/PersistedVariables.hpp"

namespace app {
namespace {

// Long enough to try growing a chain a few times, short enough not to stand in the way.
constexpr int kGuidedTutorialChains = 5;
// Two chains in a row from a 2 are enough to show that any pair may start one.
constexpr int kGuidedTutorialChainsStartingWithTwoLimit = 2;

} // namespace

TutorialAssets::TutorialAssets(const engine::Resources& resources,
                               const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch)
    : firstGameSkipToTutorial("first_game_skip_to_tutorial", true, remoteConfig, onFetch),
      tutorialSettings("tutorial_settings", TutorialSettings::Load(resources), remoteConfig, onFetch),
      guidedTutorialStatus("guided_tutorial_status", true, remoteConfig, onFetch),
      guidedTutorialChains("guided_tutorial_chains", kGuidedTutorialChains, remoteConfig, onFetch),
      guidedTutorialChainsStartingWithTwoLimit("guided_tutorial_chains_starting_with_two_limit",
                                               kGuidedTutorialChainsStartingWithTwoLimit, remoteConfig,
                                               onFetch) {}

void TutorialAssets::Register(PersistedVariables& variables) {
    const auto add = [&variables](auto& variable) {
        variable.OnEnable();
        variables.Add(variable);
    };
    add(needsToShowTutorial);
    add(tutorialInProgress);
    add(firstGameSkipToTutorial);
    add(tutorialSettings);
    add(guidedTutorialStatus);
    add(guidedTutorialChains);
    add(guidedTutorialChainsStartingWithTwoLimit);
    add(guidedTutorialInProgress);
    add(guidedTutorialChainLength);
}

} // namespace app
