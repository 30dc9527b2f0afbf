#pragma once

#include "platform/MoveAside.hpp"
#include "platform/PostToMain.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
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
// WAL before it completes: a flushed value survives a kill -9 (and a power cut) once its
// commit has completed, and a commit that did not complete leaves the previous state.
//
// Writer: the commits of flushes in the background run on a thread of the database's
// own, in the order of the flushes; the caller's thread only hands over a copy of the
// changes. Flushes handed over while a commit runs are committed together in the next
// transaction. Everything else (reads, blocking flushes) waits for
// the writer first, so the connection is never used by two threads at once. A commit that
// fails is reported to the main thread through `postToMain` (or, without one, by the
// next blocking call) and kept: the changes of later flushes join it and the whole is
// retried as one transaction by the next flush, so that nothing later lands before it.
//
// Damage: a file that is not a database or fails SQLite's quick_check is renamed to
// "<file>.corrupt-<UTC timestamp>" (its -wal and -shm files moved alongside) and a fresh, empty
// database is started, with an error logged. If even that fails (e.g. a read-only
// folder), the stores run on an in-memory database for this run so that the game goes
// on; nothing is then saved, and that is logged as an error too.
//
// Main thread only, but for the writer. The stores built on a database must be destroyed
// before it; destroying it waits for the writer.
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
    static std::unique_ptr<PreferenceDatabase> Open(const std::filesystem::path& file,
                                                    PostToMain postToMain = {});
    // Moves a closed database file and its journal to "<file>.corrupt-<stamp>" (see
    // MoveAside), as Open does with a damaged one.
    static std::optional<std::filesystem::path> MoveAsideFiles(const std::filesystem::path& file,
                                                               std::error_code& error,
                                                               const std::string& stamp = UtcStampNow());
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
    // Applies all the changes in one transaction, after every flush handed over before.
    // False (and an error logged, and nothing applied) when the transaction fails.
    bool Commit(std::span<const TableChanges> changes);

    // Flushes every store opened on this database in one transaction, so that the plain
    // and the protected store reach disk together; returns once it is on disk.
    void FlushAll();
    // The same in the background.
    void FlushAllInBackground();
    // Returns once every flush handed over is on disk or has failed (a failed one is
    // retried once first), with its failure reported.
    void Drain();

private:
    friend class PreferenceStoreBase;
    struct Statements;
    // One flush handed to the writer: its changes and the stores they came from.
    struct Batch {
        std::vector<TableChanges> tables;
        std::vector<const PreferenceStoreBase*> stores;
    };

    PreferenceDatabase(std::filesystem::path file, PostToMain postToMain);
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult TryOpen(const std::string& name);
    void Close();
    bool Exec(const char* sql);
    void Register(PreferenceStoreBase* store);
    void Unregister(PreferenceStoreBase* store);
    // The error, when the transaction failed.
    std::optional<std::string> CommitNow(std::span<const TableChanges> changes);
    void Submit(Batch batch);
    // The store has changes handed over that are not on disk yet.
    bool HasUncommitted(const PreferenceStoreBase* store) const;
    void RunWriter();
    void Report(std::string error);
    void DeliverReports();
    static void Merge(Batch& earlier, Batch later);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    std::unique_ptr<Statements> _statements;
    std::vector<PreferenceStoreBase*> _stores;
    bool _inMemoryOnly = false;
    // Set by the writer thread, read by the game's notice on the main thread.
    std::atomic<bool> _saveFailed{false};
    std::optional<std::filesystem::path> _movedAside;

    // The writer's state, under _mutex: the flushes handed over and not taken yet, and
    // the stores of the front batch, the one being committed while _committing or the one
    // that failed while _frontFailed. The front batch itself is the writer's alone.
    PostToMain _postToMain;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _settled;
    std::deque<Batch> _queue;
    Batch _front;
    std::vector<const PreferenceStoreBase*> _frontStores;
    bool _committing = false;
    bool _frontFailed = false;
    bool _retry = false;
    bool _stopping = false;
    std::vector<std::string> _undelivered;
    std::thread _writer;
};

} // namespace platform
