#include "framework/storage/StorageLifecycleRelay.hpp"

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "framework/storage/SaveEvents.hpp"

StorageLifecycleRelay& StorageLifecycleRelay::Install(engine::Engine& engine, SaveEvents& saveEvents) {
    engine::SceneObject& object = engine.ActiveScene().CreateObject("StorageLifecycleRelay");
    engine.DontDestroyOnLoad(object);
    return object.AddComponent<StorageLifecycleRelay>(saveEvents);
}

void StorageLifecycleRelay::OnApplicationPause(bool paused) {
    if (paused) {
        _saveEvents.ApplicationPause().Invoke();
    }
}

void StorageLifecycleRelay::OnApplicationQuit() {
    _saveEvents.ApplicationQuit().Invoke();
}
