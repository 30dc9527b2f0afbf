/*
 * Raises the save event first and flushes the store second, so that whatever the event's handlers
 * write is covered by the same flush.
 */
#include "framework/storage/StorageLifecycleRelay.hpp"

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "framework/storage/SaveEvents.hpp"
#include "platform/PreferenceStore.hpp"

StorageLifecycleRelay& StorageLifecycleRelay::Install(engine::Engine& engine, SaveEvents& saveEvents,
                                                      platform::IPreferenceStore& store) {
    engine::SceneObject& object = engine.ActiveScene().CreateObject("StorageLifecycleRelay");
    engine.DontDestroyOnLoad(object);
    return object.AddComponent<StorageLifecycleRelay>(saveEvents, store);
}

// The resume call arrives here too, with false, and is ignored.
void StorageLifecycleRelay::OnApplicationPause(bool paused) {
    if (paused) {
        _saveEvents.ApplicationPause().Invoke();
        _store.Flush();
    }
}

// Losing the focus raises no save event; it only flushes what was already written to the store.
void StorageLifecycleRelay::OnApplicationFocus(bool focused) {
    if (!focused) {
        _store.Flush();
    }
}

void StorageLifecycleRelay::OnApplicationQuit() {
    _saveEvents.ApplicationQuit().Invoke();
    _store.Flush();
}
