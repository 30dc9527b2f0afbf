/*
 * Moves one group of variables between memory and the preference store. A save event leads to
 * Save, which writes at once or, when blocked, sets the _shouldSave mark that WriteIfDue acts on
 * later. Both wait until storage is initialized and no move holds the group; ForceSave skips those
 * checks. Load and MigratePlayerPrefs catch errors per variable, so one failure doesn't stop the
 * rest.
 */
#include "framework/storage/KestrionGameData.hpp"

#include "framework/events/EventAsset.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/storage/StorageSystem.hpp"
#include "platform/PreferenceStore.hpp"

#include <exception>
#include <utility>

KestrionGameData::KestrionGameData(StorageSystem& storageSystem, std::string fileId,
                                   std::vector<PersistedVariable> dataVariables,
                                   std::vector<SimpleEvent*> saveEvents, bool saveOnChange,
                                   bool heldDuringMove)
    : _storageSystem(storageSystem), _fileId(std::move(fileId)), _dataVariables(std::move(dataVariables)),
      _saveEvents(std::move(saveEvents)), _saveOnChange(saveOnChange), _heldDuringMove(heldDuringMove) {
    for (SimpleEvent* saveEvent : _saveEvents) {
        saveEvent->Subscribe(engine::Bind<&KestrionGameData::Save>(this));
    }
    if (_saveOnChange) {
        // A change only marks the group, so several changes before the next check lead to one
        // write.
        for (const PersistedVariable& variable : _dataVariables) {
            variable.changes->Subscribe(engine::Bind<&KestrionGameData::SetForSave>(this));
        }
    }
}

bool KestrionGameData::Load() {
    platform::IPreferenceStore& store = _storageSystem.Store();
    // This marker key, not the variables' own keys, tells whether saved data exists. Without it no
    // entry is read and the variables take their defaults.
    if (!store.HasKey(StorageSystem::kUsePlayerPrefsKey)) {
        for (const PersistedVariable& variable : _dataVariables) {
            variable.serialized->SetDefaultValue();
        }
        _loaded = false;
        return _loaded;
    }
    for (const PersistedVariable& variable : _dataVariables) {
        const std::optional<std::string> text = store.GetString(variable.serialized->Key());
        // A variable with no entry, such as one added since the last save, keeps its present
        // value; no default is set here.
        if (!text) {
            continue;
        }
        // One unreadable entry must cost that variable only: it keeps the value it has.
        try {
            variable.load->Serialized_Load(*text);
        } catch (const std::exception& error) {
            StorageLogger::Warn("stored " + variable.serialized->Key() + " not loaded: " + error.what(),
                                {"KestrionGameData"});
        }
    }
    _loaded = true;
    return _loaded;
}

void KestrionGameData::MigratePlayerPrefs() {
    // Set even when no variable needs migrating or one fails: it records that the pass ran.
    _migrated = true;
    for (const PersistedVariable& variable : _dataVariables) {
        if (!variable.serialized->NeedsMigration()) {
            continue;
        }
        try {
            variable.serialized->Migrate();
        } catch (const std::exception& error) {
            StorageLogger::Warn("legacy value of " + variable.serialized->Key() + " skipped: " + error.what(),
                                {"KestrionGameData"});
        }
    }
}

void KestrionGameData::Save() {
    if (!_storageSystem.Initialized() || Held()) {
        _shouldSave = true;
        return;
    }
    // Cleared before the other due groups are written, so this group no longer counts as due.
    _shouldSave = false;
    WriteChanges();
    // With every other group due a save: a move saved by an event, in the frame its hold
    // ended, still reaches disk in one piece.
    _storageSystem.WriteDueGroups();
    _storageSystem.Store().FlushInBackground();
}

// Leaves _shouldSave as it is, so a save already asked for still follows.
void KestrionGameData::ForceSave() {
    platform::IPreferenceStore& store = _storageSystem.Store();
    for (const PersistedVariable& variable : _dataVariables) {
        // Serialized afresh: a value edited in place without being marked is saved too.
        variable.serialized->SetIsDirty(true);
        store.SetString(variable.serialized->Key(), variable.serialized->Serialized_Save());
    }
    store.Flush();
}

bool KestrionGameData::WriteIfDue() {
    // A blocked group keeps its mark, so a later check can still write it.
    if (!_shouldSave || !_storageSystem.Initialized() || Held()) {
        return false;
    }
    _shouldSave = false;
    WriteChanges();
    return true;
}

bool KestrionGameData::Held() const {
    return _heldDuringMove && _storageSystem.MoveHeld();
}

void KestrionGameData::WriteChanges() {
    platform::IPreferenceStore& store = _storageSystem.Store();
    for (const PersistedVariable& variable : _dataVariables) {
        // With three variables and one dirty, a single string is written.
        if (variable.serialized->isDirty()) {
            store.SetString(variable.serialized->Key(), variable.serialized->Serialized_Save());
        }
    }
}
