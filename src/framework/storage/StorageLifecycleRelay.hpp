#pragma once

#include "engine/Component.hpp"

namespace engine {
class Engine;
}
namespace platform {
class IPreferenceStore;
}

class SaveEvents;

// Turns the application going to the background and quitting into the save events
// "ApplicationPause" and "ApplicationQuit". Coming back from the background saves nothing.
// Saves are written in the background; going to the background, losing the focus and
// quitting wait for them (the store's flush), since the process may not run again.
class StorageLifecycleRelay : public engine::Component {
public:
    StorageLifecycleRelay(SaveEvents& saveEvents, platform::IPreferenceStore& store)
        : _saveEvents(saveEvents), _store(store) {}

    // What the app calls once at start-up: the relay on an object of its own in the
    // persistent scene, so that no scene change takes it away. `saveEvents` and `store`
    // must outlive the engine's scenes.
    static StorageLifecycleRelay& Install(engine::Engine& engine, SaveEvents& saveEvents,
                                          platform::IPreferenceStore& store);

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    SaveEvents& _saveEvents;
    platform::IPreferenceStore& _store;
};
