#pragma once

#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/InGameAlertSystemDataVariable.hpp"

class PersistedVariables;

namespace platform {
class IRemoteConfigService;
}

namespace app {

// The in-game alert's data: its remote record, the request that shows it and whether its
// popup is up. Made by the composition root, so they outlive every scene.
class InGameAlertAssets {
public:
    static constexpr const char* kDataKey = "in_game_alert_data";

    InGameAlertAssets(const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch)
        : data(kDataKey, std::nullopt, remoteConfig, onFetch) {}

    // Enables the record and hands it to storage; before the storage system is made.
    void Register(PersistedVariables& variables);

    InGameAlertDataVariable_Configurable data;
    // Raised by the main menu's trigger each time it opens.
    SimpleEvent triggerPopup;
    // Not saved: a run starts with the popup down.
    BoolVariable isShowing{"InGameAlert_IsShowing", false};
};

} // namespace app
