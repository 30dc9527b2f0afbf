#pragma once

#include "platform/MoveAside.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PreferenceStoreBase;

enum class PreferenceTable { Plain, Protected };

// The one SQLite database file (normally DATA/preferences.db) that holds both preference
// stores, one table each: plain_preferences (key TEXT, value TEXT) and
// protected_preferences (key TEXT, value BLOB: sealed by ProtectedPreferenceStore).
//
// Durability: WAL journal with synchronous=FULL, so every commit has been fsync'ed to the
// WAL before it returns: a flushed value survives a kill -9 (and a power cut) right after
// Flush returns, and a commit that did not return leaves the previous state.
//
// Damage: a file that is not a database or fails SQLite's quick_check is renamed to
// "<file>.corrupt-<UTC timestamp>" (its -wal and -shm files moved alongside) and a fresh, empty
// database is started, with an error logged. If even that fails (e.g. a read-only
// folder), the stores run on an in-memory database for this run so that the game goes
// on; nothing is then saved, and that is logged as an error too.
//
// Main thread only. The stores built on a database must be destroyed before it.
class PreferenceDatabase {
public:
    struct Row {
        std::string key;
        std::string value; // bytes as stored
    };
    struct Change {
        std::string key;
        std::optional<std::string> value; // nothing = delete
    };
    struct TableChanges {
        PreferenceTable table = PreferenceTable::Plain;
        bool clearFirst = false; // DeleteAll before the changes
        std::vector<Change> changes;
    };

    // Never fails (see Damage above).
    static std::unique_ptr<PreferenceDatabase> Open(const std::filesystem::path& file);
    // Moves a closed database file and its journal to "<file>.corrupt-<stamp>" (see
    // MoveAside), as Open does with a damaged one.
    static std::optional<std::filesystem::path> MoveAsideFiles(const std::filesystem::path& file,
                                                               std::error_code& error,
                                                               const std::string& stamp = MoveAsideStamp());
    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    const std::filesystem::path& File() const { return _file; }
    // True when the file could not be used and the stores run in memory only.
    bool InMemoryOnly() const { return _inMemoryOnly; }
    // True once a commit has failed this run (a full disk, a folder made read-only...).
    bool SaveFailed() const { return _saveFailed; }
    // The name the damaged file was moved to at open, if it was.
    const std::optional<std::filesystem::path>& MovedAsideTo() const { return _movedAside; }

    std::vector<Row> ReadAll(PreferenceTable table);
    // Applies all the changes in one transaction. False (and an error logged, and
    // nothing applied) when the transaction fails.
    bool Commit(std::span<const TableChanges> changes);

    // Flushes every store opened on this database in one transaction, so that the plain
    // and the protected store reach disk together.
    void FlushAll();

private:
    friend class PreferenceStoreBase;
    struct Statements;

    explicit PreferenceDatabase(std::filesystem::path file);
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult TryOpen(const std::string& name);
    void Close();
    bool Exec(const char* sql);
    void Register(PreferenceStoreBase* store);
    void Unregister(PreferenceStoreBase* store);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    std::unique_ptr<Statements> _statements;
    std::vector<PreferenceStoreBase*> _stores;
    bool _inMemoryOnly = false;
    bool _saveFailed = false;
    std::optional<std::filesystem::path> _movedAside;
};

} // namespace platform
