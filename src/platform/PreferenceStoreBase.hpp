#pragma once

#include "platform/PreferenceDatabase.hpp"
#include "platform/PreferenceStore.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The shared part of the plain and protected stores: every entry of the store's table is
// read into memory when the store opens; reads are served from memory, so they see every
// write at once, flushed or not; writes change the memory at once and are kept as
// pending changes until a flush hands a copy of them, encoded, to the database's writer,
// which commits them in one transaction to the store's table. A failed commit is kept by
// the database and retried with the next flush; until it lands the store still has
// pending changes. Derived stores decide how a value is encoded on disk.
class PreferenceStoreBase : public virtual IPreferenceStore {
public:
    ~PreferenceStoreBase() override;
    PreferenceStoreBase(const PreferenceStoreBase&) = delete;
    PreferenceStoreBase& operator=(const PreferenceStoreBase&) = delete;

    bool HasKey(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override;
    void FlushInBackground() override;

    // Changes not on disk yet: not handed over, being written or failed.
    bool HasPendingChanges() const;
    // True when writes stay in memory and never reach the database (see KeepChangesInMemory).
    bool KeepsChangesInMemory() const { return _memoryOnly; }
    std::size_t Count() const { return _values.size(); }
    PreferenceDatabase& Database() const { return _database; }

protected:
    PreferenceStoreBase(PreferenceDatabase& database, PreferenceTable table);

    // Reads the table into memory; derived constructors call it once.
    void Load();
    // From now on writes change the memory only: the table on disk is neither read nor
    // written by this store again. For a store that must not overwrite what it cannot read.
    void KeepChangesInMemory();
    // The bytes written to disk for a value, and back. A value that cannot be decoded is
    // left out of the store.
    virtual std::string Encode(std::string_view key, std::string_view value) const = 0;
    virtual std::optional<std::string> Decode(std::string_view key, std::string_view stored) const = 0;

private:
    friend class PreferenceDatabase;
    bool HasLocalChanges() const { return _clearPending || !_pending.empty(); }
    PreferenceDatabase::TableChanges PendingChanges() const;
    void ChangesHandedOver();

    PreferenceDatabase& _database;
    PreferenceTable _table;
    std::map<std::string, std::string, std::less<>> _values;
    std::map<std::string, std::optional<std::string>, std::less<>> _pending;
    bool _clearPending = false;
    bool _memoryOnly = false;
};

} // namespace platform
