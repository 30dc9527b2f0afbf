#pragma once

#include "engine/Trackable.hpp"
#include "framework/storage/PersistedVariables.hpp"

#include <string>
#include <vector>

class SimpleEvent;
class StorageSystem;

// One save group: the persisted variables saved together, on the group's save events and,
// when it says so, in the frame after any of them is written. A group held during a move
// saves nothing while the storage system's move hold lasts; what was asked meanwhile is
// saved at the end of the frame the hold ends in. Made by the storage system from its
// configuration, it listens from construction for the whole run; its subscriptions are
// bound to it, so they fall silent when it goes and the variables and events need not
// outlive it.
class KestrionGameData : public engine::Trackable {
public:
    // How designer data describes a group: variables by key, save events by name.
    struct Settings {
        std::string fileId;
        std::vector<std::string> dataVariables;
        std::vector<std::string> saveEvents;
        bool saveOnChange = false;
        bool heldDuringMove = false;
    };

    // Variables and events are resolved by the caller; absent ones are left out.
    KestrionGameData(StorageSystem& storageSystem, std::string fileId,
                     std::vector<PersistedVariable> dataVariables, std::vector<SimpleEvent*> saveEvents,
                     bool saveOnChange, bool heldDuringMove = false);
    KestrionGameData(const KestrionGameData&) = delete;
    KestrionGameData& operator=(const KestrionGameData&) = delete;

    const std::string& fileId() const { return _fileId; }
    const std::vector<PersistedVariable>& dataVariables() const { return _dataVariables; }
    bool saveOnChange() const { return _saveOnChange; }
    bool heldDuringMove() const { return _heldDuringMove; }
    // Saved data was found at start-up.
    bool loaded() const { return _loaded; }
    // The legacy migration ran.
    bool migrated() const { return _migrated; }
    bool shouldSave() const { return _shouldSave; }

    // Loads every variable that has saved text (or gives each its default on a first run);
    // returns `loaded`.
    bool Load();
    void MigratePlayerPrefs();
    // Writes the variables changed since their last save, with those of every other group
    // due a save, and flushes in the background; before storage is ready, or while a move
    // holds the group, it only marks the save for the per-frame check.
    void Save();
    // Writes every variable, changed or not, and returns once they are on disk.
    void ForceSave();
    void SetForSave() { _shouldSave = true; }
    // The per-frame check: writes the changed variables into the store when a save was
    // asked and nothing holds the group; true when it did. The caller flushes.
    bool WriteIfDue();

private:
    bool Held() const;
    void WriteChanges();

    StorageSystem& _storageSystem;
    std::string _fileId;
    std::vector<PersistedVariable> _dataVariables;
    std::vector<SimpleEvent*> _saveEvents;
    bool _saveOnChange = false;
    bool _heldDuringMove = false;
    bool _loaded = false;
    bool _migrated = false;
    bool _shouldSave = false;
};
