#pragma once

#include "engine/Trackable.hpp"
#include "framework/storage/PersistedVariables.hpp"

#include <string>
#include <vector>

class SimpleEvent;
class StorageSystem;

// One save group: the persisted variables saved together, on the group's save events and,
// when it says so, in the frame after any of them is written. Made by the storage system
// from its configuration, it listens from construction for the whole run; its
// subscriptions are bound to it, so they fall silent when it goes and the variables and
// events need not outlive it.
class KestrionGameData : public engine::Trackable {
public:
    // How designer data describes a group: variables by key, save events by name.
    struct Settings {
        std::string fileId;
        std::vector<std::string> dataVariables;
        std::vector<std::string> saveEvents;
        bool saveOnChange = false;
    };

    // Variables and events are resolved by the caller; absent ones are left out.
    KestrionGameData(StorageSystem& storageSystem, std::string fileId,
                     std::vector<PersistedVariable> dataVariables, std::vector<SimpleEvent*> saveEvents,
                     bool saveOnChange);
    KestrionGameData(const KestrionGameData&) = delete;
    KestrionGameData& operator=(const KestrionGameData&) = delete;

    const std::string& fileId() const { return _fileId; }
    const std::vector<PersistedVariable>& dataVariables() const { return _dataVariables; }
    bool saveOnChange() const { return _saveOnChange; }
    // Saved data was found at start-up.
    bool loaded() const { return _loaded; }
    // The legacy migration ran.
    bool migrated() const { return _migrated; }
    bool shouldSave() const { return _shouldSave; }

    // Starts the per-frame save check, at the end of every frame of the running engine; a
    // second call does not add a second check.
    void Initialize();
    // Loads every variable that has saved text (or gives each its default on a first run);
    // returns `loaded`.
    bool Load();
    void MigratePlayerPrefs();
    // Writes the variables changed since their last save and flushes; before storage is
    // ready it only marks the save for the per-frame check.
    void Save();
    // Writes every variable, changed or not, and flushes.
    void ForceSave();
    void SetForSave() { _shouldSave = true; }

private:
    void CheckSave();

    StorageSystem& _storageSystem;
    std::string _fileId;
    std::vector<PersistedVariable> _dataVariables;
    std::vector<SimpleEvent*> _saveEvents;
    bool _saveOnChange = false;
    bool _loaded = false;
    bool _migrated = false;
    bool _shouldSave = false;
};
