/*
 * Holds the decoded table in _values and notes what is still to be written in _pending and
 * _clearPending. Reads look at _values alone, while writes update it and the notes. A flush
 * encodes the notes into a batch, clears them and submits the batch to the database.
 */
#include "platform/PreferenceStoreBase.hpp"

namespace platform {

PreferenceStoreBase::PreferenceStoreBase(PreferenceDatabase& database, PreferenceTable table)
    : _database(database), _table(table) {
    _database.Register(this);
}

PreferenceStoreBase::~PreferenceStoreBase() {
    _database.Unregister(this);
}

void PreferenceStoreBase::Load() {
    _values.clear();
    for (auto& row : _database.ReadAll(_table)) {
        // A row that Decode turns down is absent for readers but stays in the table.
        if (auto value = Decode(row.key, row.value)) {
            _values.insert_or_assign(std::move(row.key), std::move(*value));
        }
    }
}

void PreferenceStoreBase::KeepChangesInMemory() {
    _memoryOnly = true;
    // Changes not yet handed over are dropped too, so they never reach the table.
    _pending.clear();
    _clearPending = false;
}

bool PreferenceStoreBase::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::optional<std::string> PreferenceStoreBase::GetString(std::string_view key) const {
    if (auto it = _values.find(key); it != _values.end()) {
        return it->second;
    }
    return std::nullopt;
}

void PreferenceStoreBase::SetString(std::string_view key, std::string_view value) {
    std::string name(key);
    _values.insert_or_assign(name, std::string(value));
    if (!_memoryOnly) {
        _pending.insert_or_assign(std::move(name), std::string(value));
    }
}

void PreferenceStoreBase::DeleteKey(std::string_view key) {
    if (auto it = _values.find(key); it != _values.end()) {
        _values.erase(it);
    }
    if (_memoryOnly) {
        return;
    }
    if (_clearPending) {
        // The table is cleared at the next flush anyway; only a later write matters.
        if (auto it = _pending.find(key); it != _pending.end()) {
            _pending.erase(it);
        }
        return;
    }
    // Noted even when the key was not in _values, since the table may hold a row that Decode
    // turned down. An empty optional means delete.
    _pending.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStoreBase::DeleteAll() {
    _values.clear();
    // Earlier changes are void once the table is cleared; later writes are noted afresh and
    // applied after the clear.
    _pending.clear();
    _clearPending = !_memoryOnly;
}

bool PreferenceStoreBase::HasPendingChanges() const {
    return HasLocalChanges() || _database.HasUncommitted(this);
}

void PreferenceStoreBase::Flush() {
    FlushInBackground();
    // Needed even with no local changes, as earlier background flushes may still be under way.
    _database.Drain();
}

void PreferenceStoreBase::FlushInBackground() {
    if (!HasLocalChanges()) {
        return;
    }
    PreferenceDatabase::Batch batch;
    batch.tables.push_back(PendingChanges());
    batch.stores.push_back(this);
    // Comes after PendingChanges has copied the notes, which would otherwise be lost; later writes
    // go into the next batch.
    ChangesHandedOver();
    _database.Submit(std::move(batch));
}

PreferenceDatabase::TableChanges PreferenceStoreBase::PendingChanges() const {
    PreferenceDatabase::TableChanges changes;
    changes.table = _table;
    changes.clearFirst = _clearPending;
    changes.changes.reserve(_pending.size());
    for (const auto& [key, value] : _pending) {
        PreferenceDatabase::Change change{key, std::nullopt};
        if (value) {
            change.value = Encode(key, *value);
        }
        changes.changes.push_back(std::move(change));
    }
    return changes;
}

void PreferenceStoreBase::ChangesHandedOver() {
    _pending.clear();
    _clearPending = false;
}

} // namespace platform
