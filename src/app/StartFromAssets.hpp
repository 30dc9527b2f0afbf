#pragma once

#include "board/StartFromValueList.hpp"
#include "board/StartFromValue_Configurable.hpp"
#include "framework/storage/PersistedVariables.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UIStatePopup.hpp"

#include <array>

class BoolEvent;

namespace engine {
class Resources;
}
namespace platform {
class IRemoteConfigService;
}

namespace app {

// What the offer to start a new game from a higher block reads: the remote list of
// options (the designers' table until a fetch says otherwise), the screen's state (the
// name designer data and analytics use) and one price per option view, which the view's
// label shows. Made by the composition root, so it outlives every scene.
struct StartFromAssets {
    static constexpr const char* kConfigKey = "start_from_values";
    // The screen shows three options side by side; the remote list needs at least as many.
    static constexpr int kOptionViews = 3;

    StartFromAssets(const engine::Resources& resources, const platform::IRemoteConfigService& remoteConfig,
                    BoolEvent* onFetch)
        : config(kConfigKey, Kestrion::Tallyworks::Board::StartFromValueList::Load(resources), remoteConfig,
                 onFetch) {}

    // Enables the list and hands it to storage, before the storage system is made.
    void Register(PersistedVariables& variables) {
        config.OnEnable();
        variables.Add(config);
    }

    Kestrion::Tallyworks::Board::StartFromValue_Configurable config;
    UIStatePopup state{"StartFrom", nullptr};
    // Runtime only: the screen writes them from the list each time it opens.
    std::array<IntVariable, kOptionViews> prices{
        {{"StartFromPrice0", 0}, {"StartFromPrice1", 0}, {"StartFromPrice2", 0}}};
};

} // namespace app
