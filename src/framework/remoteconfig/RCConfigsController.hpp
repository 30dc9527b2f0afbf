#pragma once

#include "engine/Component.hpp"
#include "engine/SceneObject.hpp"
#include "platform/HttpClient.hpp"

#include <string>
#include <vector>

namespace platform {
class IPreferenceStore;
}

class RCConfigObject;
class RemoteConfigSystem;

// The developer screen that picks the remote-config preset of the next start-up: it asks
// the preset service for the application's presets and shows one button per name under
// `content` (a scroll view's content, say).
class RCConfigsController : public engine::Component {
public:
    struct Wiring {
        platform::IHttpClient& http;
        // The plain store, which keeps the chosen preset's name.
        platform::IPreferenceStore& plainStore;
        RemoteConfigSystem& remoteConfig;
        std::string presetServiceAddress;
        std::string applicationId;
        engine::SceneObject& content;
        engine::Prefab buttonTemplate;
    };

    explicit RCConfigsController(Wiring wiring) : _wiring(std::move(wiring)) {}

    // Asks for the list again; the buttons are remade when it comes. Without a preset
    // service address there is nothing to ask.
    void LoadConfigs();
    // Forgets the chosen preset: the next start-up applies none.
    void DeleteSavedConfigs();
    // Clears every plain preference but the chosen preset and quits, so that the next
    // start-up is a fresh one with that preset.
    void KillApp();

    // A button was clicked: it becomes the chosen preset.
    void Select(RCConfigObject& chosen);
    const std::vector<RCConfigObject*>& Buttons() const { return _buttons; }

protected:
    void OnDisable() override { _requests.CancelAll(); }
    unsigned Updates() const override { return kNoUpdates; }

private:
    void OnPresets(const platform::HttpResponse& response);
    void ClearButtons();

    Wiring _wiring;
    std::vector<RCConfigObject*> _buttons;
    platform::HttpRequestGroup _requests;
};
