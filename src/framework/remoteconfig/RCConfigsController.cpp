/*
 * Lists the presets as buttons and keeps the chosen name in the plain store. LoadConfigs sends the
 * request, OnPresets replaces the buttons when the reply comes, and each button calls Select when
 * clicked. The colours of the buttons and the stored name are changed together, so the screen
 * shows what the next start-up will read.
 */
#include "framework/remoteconfig/RCConfigsController.hpp"

#include "engine/Engine.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/remoteconfig/RCConfigObject.hpp"
#include "framework/remoteconfig/RemoteConfigSystem.hpp"
#include "platform/Json.hpp"
#include "platform/PreferenceStore.hpp"

#include <optional>

void RCConfigsController::LoadConfigs() {
    if (_wiring.presetServiceAddress.empty()) {
        RemoteConfigLogger::Warn("no preset service address is set", {"RCConfigsController"});
        return;
    }
    // An older request is dropped first, so two quick reloads cannot both deliver a list.
    _requests.CancelAll();
    _requests.Add(_wiring.http.Send(platform::HttpRequest::Get(RemoteConfigSystem::PresetsAddress(
                                        _wiring.presetServiceAddress, _wiring.applicationId)),
                                    [this, life = LifeToken()](const platform::HttpResponse& response) {
                                        // The reply may come after this component is gone, so the
                                        // token is tested before `this` is touched.
                                        if (!life.expired()) {
                                            OnPresets(response);
                                        }
                                    }));
}

void RCConfigsController::OnPresets(const platform::HttpResponse& response) {
    // The old buttons go before the reply is checked: after a failed reload the list is empty, not
    // out of date.
    ClearButtons();
    if (!response.Succeeded()) {
        RemoteConfigLogger::Error(
            "presets not listed: " +
                (response.error.empty() ? "status " + std::to_string(response.statusCode) : response.error),
            {"RCConfigsController"});
        return;
    }
    const std::optional<platform::Json> names = platform::ParseJson(response.body);
    if (!names || !names->is_array()) {
        RemoteConfigLogger::Error("the preset list is not a JSON list", {"RCConfigsController"});
        return;
    }
    const std::string saved =
        _wiring.plainStore.GetString(RemoteConfigSystem::kSAVED_PRESET_NAME).value_or(std::string());
    for (const platform::Json& name : *names) {
        if (!name.is_string()) {
            continue;
        }
        engine::SceneObject& made = _wiring.content.Instantiate(_wiring.buttonTemplate);
        auto* button = made.GetComponent<RCConfigObject>();
        if (button == nullptr) {
            RemoteConfigLogger::Error("the button template has no RCConfigObject", {"RCConfigsController"});
            // This object is not in `_buttons` yet, so ClearButtons would never remove it.
            made.Destroy();
            return;
        }
        button->Init(name.get<std::string>(), saved, *this);
        _buttons.push_back(button);
    }
}

void RCConfigsController::ClearButtons() {
    for (RCConfigObject* button : _buttons) {
        button->Owner().Destroy();
    }
    _buttons.clear();
}

void RCConfigsController::Select(RCConfigObject& chosen) {
    // Buttons are compared by address, so of two presets with the same name only the clicked one
    // turns green here.
    for (RCConfigObject* button : _buttons) {
        button->SetSelected(button == &chosen);
    }
    _wiring.remoteConfig.SetConfigsForNextLoad(chosen.PresetName());
}

void RCConfigsController::DeleteSavedConfigs() {
    _wiring.plainStore.DeleteKey(RemoteConfigSystem::kSAVED_PRESET_NAME);
    _wiring.plainStore.Flush();
    for (RCConfigObject* button : _buttons) {
        button->SetSelected(false);
    }
}

void RCConfigsController::KillApp() {
    // The name has to be read before DeleteAll, which removes it along with the rest. It is
    // written back only if there was one, so no empty entry appears.
    const std::optional<std::string> saved =
        _wiring.plainStore.GetString(RemoteConfigSystem::kSAVED_PRESET_NAME);
    _wiring.plainStore.DeleteAll();
    if (saved) {
        _wiring.plainStore.SetString(RemoteConfigSystem::kSAVED_PRESET_NAME, *saved);
    }
    _wiring.plainStore.Flush();
    GetEngine().RequestQuit();
}
