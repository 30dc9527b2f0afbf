/*
 * Opens the SQLite file behind the preference stores, reads its tables whole and writes their
 * changes in single transactions. Open tries the file, puts an empty one in place of a damaged
 * one, and falls back to memory when that does not help. TryOpen checks the database, creates the
 * tables and prepares the statements that ReadAll and Commit reuse. It sets _statements as its
 * last step, so a null there tells those two that there is no usable database.
 */
#include "platform/PreferenceDatabase.hpp"

#include "platform/DateTimeFormat.hpp"
#include "platform/PlatformLog.hpp"
#include "platform/PreferenceStoreBase.hpp"

#include <algorithm>
#include <sqlite3.h>
#include <system_error>

namespace platform {

namespace {

constexpr int kSchemaVersion = 1;

const char* TableName(PreferenceTable table) {
    return table == PreferenceTable::Plain ? "plain_preferences" : "protected_preferences";
}

bool IsDamage(int code) {
    // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB, 267,
    // becomes 11, SQLITE_CORRUPT. Other failures, such as a locked file, do not count as damage,
    // so the file is not moved aside for them.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Owns one prepared statement and finalizes it on every way out of its scope. A null handle does
// no harm, as sqlite3_finalize ignores it. Copying is barred because two owners would finalize the
// same statement twice.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

} // namespace

struct PreferenceDatabase::Statements {
    struct PerTable {
        Statement selectAll;
        Statement upsert;
        Statement remove;
        Statement clear;
    };
    PerTable tables[2];
    Statement begin;
    Statement commit;
    Statement rollback;

    PerTable& For(PreferenceTable table) { return tables[table == PreferenceTable::Plain ? 0 : 1]; }
};

PreferenceDatabase::PreferenceDatabase(std::filesystem::path file) : _file(std::move(file)) {}

PreferenceDatabase::~PreferenceDatabase() {
    Close();
}

void PreferenceDatabase::Close() {
    // Statements go before their connection: sqlite3_close_v2 keeps a connection open until its
    // last statement is finalized, and Open needs the file released before renaming it.
    _statements.reset();
    if (_db != nullptr) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

bool PreferenceDatabase::Exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &message);
    // The message is only freed; callers that report an error read it from the connection, where
    // it stays until the next SQLite call.
    if (message != nullptr) {
        sqlite3_free(message);
    }
    return rc == SQLITE_OK;
}

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::Open(const std::filesystem::path& file) {
    std::unique_ptr<PreferenceDatabase> database(new PreferenceDatabase(file));
    OpenResult result = database->TryOpen(file.string());
    if (result == OpenResult::Damaged) {
        database->Close();
        std::filesystem::path aside = file;
        aside += ".corrupt-" + UtcStampNow();
        std::error_code error;
        // A name already taken gets a number, "-1", then "-2", since a rename may replace an
        // existing file. When exists itself fails it returns false, which ends the loop and leaves
        // the rename to report the trouble.
        for (int n = 1; std::filesystem::exists(aside, error); ++n) {
            aside = file;
            aside += ".corrupt-" + UtcStampNow() + "-" + std::to_string(n);
        }
        std::filesystem::rename(file, aside, error);
        if (error) {
            Log(LogLevel::Error, "preferences: " + file.string() +
                                     " is damaged and cannot be moved aside: " + error.message());
            result = OpenResult::Failed;
        } else {
            std::filesystem::path wal = file, walAside = aside, shm = file;
            wal += "-wal";
            walAside += "-wal";
            shm += "-shm";
            // A journal left under the old name would be taken for that of the fresh database, so
            // it is deleted if it cannot be moved. The -shm file is only an index of the WAL that
            // SQLite can rebuild, so it is not kept.
            if (std::filesystem::exists(wal, error)) {
                std::filesystem::rename(wal, walAside, error);
                if (error) {
                    std::filesystem::remove(wal, error);
                }
            }
            std::filesystem::remove(shm, error);
            database->_movedAside = aside;
            Log(LogLevel::Error, "preferences: " + file.string() + " is damaged; moved to " + aside.string() +
                                     " and starting with empty preferences");
            result = database->TryOpen(file.string());
        }
    }
    if (result != OpenResult::Ok) {
        // TryOpen leaves its connection in _db when it fails, and the next TryOpen overwrites _db,
        // so the old one is closed first.
        database->Close();
        Log(LogLevel::Error, "preferences: cannot use " + file.string() +
                                 "; preferences are kept in memory only and will not be saved this run");
        database->_inMemoryOnly = true;
        if (database->TryOpen(":memory:") != OpenResult::Ok) {
            // Only an out-of-memory SQLite gets here; the stores then read as empty and
            // their flushes fail with a logged error.
            database->Close();
        }
    }
    return database;
}

PreferenceDatabase::OpenResult PreferenceDatabase::TryOpen(const std::string& name) {
    // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use it at
    // the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(name.c_str(), &_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        Log(LogLevel::Error, "preferences: cannot open " + name + ": " + sqlite3_errstr(rc));
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(_db, 1);
    // A statement that meets another connection's lock retries for up to 2000 ms before it fails
    // as busy.
    sqlite3_busy_timeout(_db, 2000);

    auto fail = [&](const char* step) {
        // The code and message are those of the last SQLite call on this connection, so fail has
        // to come right after the failed step. In "return fail(...)" it runs before the local
        // Statement is finalized.
        const int code = sqlite3_errcode(_db);
        Log(LogLevel::Error,
            std::string("preferences: ") + step + " failed on " + name + ": " + sqlite3_errmsg(_db));
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };

    // The journal mode answers with the mode in force; anything but WAL (other than for
    // the in-memory fallback) means the file is not usable as we need it.
    {
        Statement mode;
        if (sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &mode.handle, nullptr) != SQLITE_OK) {
            return fail("journal mode");
        }
        rc = sqlite3_step(mode.handle);
        if (rc != SQLITE_ROW) {
            return fail("journal mode");
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode.handle, 0));
        const std::string got = text != nullptr ? text : "";
        if (got != "wal" && name != ":memory:") {
            Log(LogLevel::Error, "preferences: " + name + " cannot use a WAL journal (got " + got + ")");
            // A refused WAL is no sign of damage: Failed leaves the file where it is and sends
            // Open on to the in-memory database.
            return OpenResult::Failed;
        }
    }
    if (!Exec("PRAGMA synchronous=FULL")) {
        return fail("synchronous");
    }
    {
        Statement check;
        if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check.handle, nullptr) != SQLITE_OK) {
            return fail("quick check");
        }
        rc = sqlite3_step(check.handle);
        if (rc != SQLITE_ROW) {
            return fail("quick check");
        }
        // A damaged file can still give a row here: the step succeeds and the text describes the
        // problem. The first row is enough, because a sound file gives the single row "ok".
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.handle, 0));
        if (text == nullptr || std::string_view(text) != "ok") {
            Log(LogLevel::Error, "preferences: " + name + " fails its integrity check");
            return OpenResult::Damaged;
        }
    }
    if (!Exec(
            "CREATE TABLE IF NOT EXISTS plain_preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT "
            "NULL) "
            "WITHOUT ROWID;"
            "CREATE TABLE IF NOT EXISTS protected_preferences (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT "
            "NULL) WITHOUT ROWID;")) {
        return fail("creating the tables");
    }
    {
        Statement version;
        // A new database has user_version 0 and is stamped with kSchemaVersion; any other number
        // is left as it is.
        if (sqlite3_prepare_v2(_db, "PRAGMA user_version", -1, &version.handle, nullptr) == SQLITE_OK &&
            sqlite3_step(version.handle) == SQLITE_ROW && sqlite3_column_int(version.handle, 0) == 0) {
            Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
        }
    }

    // Built apart from the member, so that a failure halfway leaves _statements null and finalizes
    // what was already prepared.
    auto statements = std::make_unique<Statements>();
    auto prepare = [&](Statement& statement, const std::string& sql) {
        return sqlite3_prepare_v3(_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement.handle,
                                  nullptr) == SQLITE_OK;
    };
    // IMMEDIATE takes the write lock at BEGIN, so a busy database fails there and not in the
    // middle of the changes.
    bool ok = prepare(statements->begin, "BEGIN IMMEDIATE") && prepare(statements->commit, "COMMIT") &&
              prepare(statements->rollback, "ROLLBACK");
    for (PreferenceTable table : {PreferenceTable::Plain, PreferenceTable::Protected}) {
        const std::string t = TableName(table);
        auto& s = statements->For(table);
        // The && chain stops at the first failure, which keeps its error in place for fail. Table
        // names cannot be bound as parameters, so they are joined in from TableName's fixed
        // strings; keys and values are bound.
        ok = ok && prepare(s.selectAll, "SELECT key, value FROM " + t) &&
             prepare(s.upsert, "INSERT OR REPLACE INTO " + t + " (key, value) VALUES (?1, ?2)") &&
             prepare(s.remove, "DELETE FROM " + t + " WHERE key = ?1") &&
             prepare(s.clear, "DELETE FROM " + t);
    }
    if (!ok) {
        return fail("preparing statements");
    }
    _statements = std::move(statements);
    return OpenResult::Ok;
}

std::vector<PreferenceDatabase::Row> PreferenceDatabase::ReadAll(PreferenceTable table) {
    std::vector<Row> rows;
    if (!_statements) {
        return rows;
    }
    sqlite3_stmt* select = _statements->For(table).selectAll.handle;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        Row row;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The size is asked for after the text, so it counts the bytes of the UTF-8 form, and a
        // key with a zero byte inside keeps its full length.
        row.key.assign(key != nullptr ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const void* value = sqlite3_column_blob(select, 1);
        const int size = sqlite3_column_bytes(select, 1);
        // SQLite gives a null pointer for an empty blob; such a row is still returned, with an
        // empty value.
        if (value != nullptr && size > 0) {
            row.value.assign(static_cast<const char*>(value), static_cast<std::size_t>(size));
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        Log(LogLevel::Error,
            std::string("preferences: reading ") + TableName(table) + " failed: " + sqlite3_errmsg(_db));
    }
    // Without the reset the statement would not start from the first row next time, and after an
    // error it could keep its read lock.
    sqlite3_reset(select);
    return rows;
}

bool PreferenceDatabase::Commit(std::span<const TableChanges> changes) {
    if (!_statements) {
        Log(LogLevel::Error, "preferences: no database; changes are not saved");
        return false;
    }
    auto run = [&](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        // The result is taken before the reset, which makes the statement ready to run again.
        // Clearing the bindings drops its pointers into the caller's strings.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    };
    if (!run(_statements->begin.handle)) {
        Log(LogLevel::Error, std::string("preferences: cannot start a transaction: ") + sqlite3_errmsg(_db));
        return false;
    }
    bool ok = true;
    for (const TableChanges& table : changes) {
        auto& s = _statements->For(table.table);
        // The clear runs before the table's changes: clearFirst with a write of "a" leaves "a" as
        // the only row. After a failure neither this nor the loop below runs anything more.
        if (ok && table.clearFirst) {
            ok = run(s.clear.handle);
        }
        for (const Change& change : table.changes) {
            if (!ok) {
                break;
            }
            sqlite3_stmt* statement = change.value ? s.upsert.handle : s.remove.handle;
            // SQLITE_STATIC makes SQLite use the bytes without copying; they belong to `changes`,
            // which outlives the run below.
            sqlite3_bind_text(statement, 1, change.key.data(), static_cast<int>(change.key.size()),
                              SQLITE_STATIC);
            if (change.value) {
                if (table.table == PreferenceTable::Plain) {
                    sqlite3_bind_text(statement, 2, change.value->data(),
                                      static_cast<int>(change.value->size()), SQLITE_STATIC);
                } else {
                    sqlite3_bind_blob(statement, 2, change.value->data(),
                                      static_cast<int>(change.value->size()), SQLITE_STATIC);
                }
            }
            ok = run(statement);
        }
    }
    if (ok) {
        ok = run(_statements->commit.handle);
    }
    if (!ok) {
        Log(LogLevel::Error, std::string("preferences: saving failed: ") + sqlite3_errmsg(_db));
        // On some errors, such as a full disk, SQLite may roll back by itself, and autocommit is
        // then on again. Zero means the transaction is still open; left so, it would make the next
        // BEGIN fail.
        if (sqlite3_get_autocommit(_db) == 0) {
            run(_statements->rollback.handle);
        }
    }
    return ok;
}

void PreferenceDatabase::FlushAll() {
    std::vector<TableChanges> changes;
    std::vector<PreferenceStoreBase*> flushed;
    for (PreferenceStoreBase* store : _stores) {
        if (store->HasPendingChanges()) {
            changes.push_back(store->PendingChanges());
            flushed.push_back(store);
        }
    }
    if (changes.empty()) {
        return;
    }
    // The stores are told only once the shared transaction has succeeded, so none of them takes
    // unsaved changes for saved.
    if (Commit(changes)) {
        for (PreferenceStoreBase* store : flushed) {
            store->ChangesCommitted();
        }
    }
}

void PreferenceDatabase::Register(PreferenceStoreBase* store) {
    // The pointer is not owned: a store registers in its constructor and unregisters in its
    // destructor. FlushAll visits the stores in this order.
    _stores.push_back(store);
}

void PreferenceDatabase::Unregister(PreferenceStoreBase* store) {
    _stores.erase(std::remove(_stores.begin(), _stores.end(), store), _stores.end());
}

} // namespace platform
