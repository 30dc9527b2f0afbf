#pragma once

#include "framework/audio/AudioData.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/events/StringStringEvent.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/variables/ProcessesVariable.hpp"
#include "shell/ui/UIState.hpp"
#include "shell/ui/UIStatePopup.hpp"

#include <array>
#include <optional>

class AudioSystem;
class PersistedVariables;
class UISystem;

namespace engine::audio {
class Audio;
}
namespace platform {
class IRemoteConfigService;
}

namespace app {

// The data of the screens the menu and the game screen lead to: their UI states, the
// store's remote switch and events, and the buttons' click sound. Made by the
// composition root, so they outlive every scene.
class MenuScreensAssets {
public:
    MenuScreensAssets(const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch);

    // Enables the remote switch and hands it to storage; before the storage system is made.
    void Register(PersistedVariables& variables);
    // Ties the states to the UI system and loads the click sound, once the start-up
    // sequence has made the systems.
    void Configure(UISystem& ui, AudioSystem* audioSystem, engine::audio::Audio& audio);

    UIStatePopup settingsPopup{"SettingsPopup", nullptr};
    UIStatePopup languagePopup{"LanguageSelectPopup", nullptr};
    UIStatePopup nextGoalPopup{"NextGoalPopup", nullptr};
    UIStatePopup watchAdErrorPopup{"WatchAdForPowerUpErrorPopup", nullptr};
    UIState store{"Store", nullptr};
    UIState leaderboard{"Leaderboard", nullptr};

    // The remove-ads offer is switched on.
    BoolVariable_Configurable showNoAdsIap;
    // A popup's title and details keys: no rewarded ad for a power-up.
    StringStringEvent watchAdForPowerUpError;
    // The processes during which no UI input is taken (a purchase, a claim).
    ProcessesVariable globalInputBlocked;
    // None until configured.
    std::optional<AudioData> buttonClick;
    AudioData* ButtonClickSound() { return buttonClick ? &*buttonClick : nullptr; }

private:
    std::array<UIStateBase*, 6> States() {
        return {&settingsPopup, &languagePopup, &nextGoalPopup, &watchAdErrorPopup, &store, &leaderboard};
    }
};

} // namespace app
