/*
 * Sets up the data behind the menu's screens in two steps: Register before storage exists,
 * Configure once the UI and audio systems do.
 */
#include "app/MenuScreensAssets.hpp"

#include "engine/audio/Audio.hpp"
#include "framework/storage/PersistedVariables.hpp"
#include "shell/ui/UISystem.hpp"

namespace app {
namespace {
constexpr const char* kShowNoAdsIapKey = "show_no_ads_iap";
} // namespace

MenuScreensAssets::MenuScreensAssets(const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch)
    : showNoAdsIap(kShowNoAdsIapKey, true, remoteConfig, onFetch) {}

void MenuScreensAssets::Register(PersistedVariables& variables) {
    // Both variables are enabled here, but the input block is not handed to storage.
    showNoAdsIap.OnEnable();
    globalInputBlocked.OnEnable();
    variables.Add(showNoAdsIap);
}

void MenuScreensAssets::Configure(UISystem& ui, AudioSystem* audioSystem, engine::audio::Audio& audio) {
    for (UIStateBase* state : States()) {
        state->SetSystem(&ui);
    }
    AudioData::Settings click;
    click.sounds = {{"", {{audio.LoadClip("audio/click.wav")}}}};
    click.mixerChannel = "Sound";
    // Built this late because it needs the audio system; until then ButtonClickSound gives null.
    buttonClick.emplace(audioSystem, std::move(click));
}

} // namespace app
