#pragma once

#include "framework/events/EventAsset.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UIStatePopup.hpp"
#include "tutorial/ShowTutorialHandEvent.hpp"
#include "tutorial/ShowTutorialHelperEvent.hpp"
#include "tutorial/TutorialSettings.hpp"

class PersistedVariables;

namespace engine {
class Resources;
}
namespace platform {
class IRemoteConfigService;
}

namespace app {

// The tutorials' shared state: whether the scripted first game is still owed (saved: a
// player who finished it, or closed the app during it, never sees it again), its script
// and remote switch, its overlay's state, and the requests feature tutorials send to the
// helper overlay. Made by the composition root, so it outlives every scene.
class TutorialAssets {
public:
    static constexpr const char* kNeedsToShowTutorialKey = "PlayerData_NeedsToShowTutorial";

    TutorialAssets(const engine::Resources& resources, const platform::IRemoteConfigService& remoteConfig,
                   BoolEvent* onFetch);
    TutorialAssets(const TutorialAssets&) = delete;
    TutorialAssets& operator=(const TutorialAssets&) = delete;

    // Enables every variable and hands it to storage; before the storage system is made.
    void Register(PersistedVariables& variables);

    BoolVariable needsToShowTutorial{kNeedsToShowTutorialKey, true};
    BoolVariable tutorialInProgress{"TutorialInProgress", false};
    // A new player goes straight from loading into the tutorial while this is on.
    BoolVariable_Configurable firstGameSkipToTutorial;
    TutorialSettings_Configurable tutorialSettings;
    // The guided first game after the script: its remote switch, the merges it lasts, the
    // merges started on a 2 after which a higher start is shown, and what the block views
    // read while it runs.
    BoolVariable_Configurable guidedTutorialStatus;
    IntVariable_Configurable guidedTutorialChains;
    IntVariable_Configurable guidedTutorialChainsStartingWithTwoLimit;
    BoolVariable guidedTutorialInProgress{"GuidedTutorialInProgress", false};
    IntVariable guidedTutorialChainLength{"GuidedTutorialChainLength", 0};
    UIStatePopup tutorialState{"TutorialPopup", nullptr};

    ShowTutorialHelperEvent showHelper;
    SimpleEvent hideHelper;
    ShowTutorialHandEvent showHand;
    SimpleEvent hideHand;
};

} // namespace app
