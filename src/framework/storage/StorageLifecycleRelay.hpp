#pragma once

#include "engine/Component.hpp"

namespace engine {
class Engine;
}

class SaveEvents;

// Turns the application going to the background and quitting into the save events
// "ApplicationPause" and "ApplicationQuit". Coming back from the background saves nothing.
class StorageLifecycleRelay : public engine::Component {
public:
    explicit StorageLifecycleRelay(SaveEvents& saveEvents) : _saveEvents(saveEvents) {}

    // What the app calls once at start-up: the relay on an object of its own in the
    // persistent scene, so that no scene change takes it away. `saveEvents` must outlive
    // the engine's scenes.
    static StorageLifecycleRelay& Install(engine::Engine& engine, SaveEvents& saveEvents);

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    SaveEvents& _saveEvents;
};
