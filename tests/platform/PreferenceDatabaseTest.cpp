/*
 * Checks how the preference database opens, recovers and flushes, using SQLite files in temporary
 * folders. A file that is not a database or is damaged is renamed and a new empty one takes its
 * place; if the path cannot be used at all, the database runs in memory. Stores are built on an
 * open database and read its rows then, so the tests judge recovery by what a new store contains.
 */
#include "platform/PreferenceDatabase.hpp"

#include "PreferenceTestSupport.hpp"
#include "platform/PlainPreferenceStore.hpp"
#include "platform/ProtectedPreferenceStore.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace platform {
namespace {

using platform::testing::LogCapture;
using platform::testing::TempFolder;

std::vector<std::filesystem::path> CorruptCopies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // rfind with position 0 can only match at the start, so this tests for a prefix. The rest
        // of the name varies, and the directory order is unspecified, so callers check the number
        // of copies first.
        if (entry.path().filename().string().rfind("preferences.db.corrupt-", 0) == 0) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(PreferenceDatabase, UsesAWalJournal) {
    TempFolder folder;
    auto database = PreferenceDatabase::Open(folder / "preferences.db");
    PlainPreferenceStore store(*database);
    store.SetString("a", "b");
    store.Flush();
    // This must be checked while the database is open, because SQLite normally removes the WAL
    // file when the last connection closes.
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.db-wal"));
}

TEST(PreferenceDatabase, AFileThatIsNotADatabaseIsMovedAside) {
    TempFolder folder;
    {
        // The inner block closes the stream, so the text is on disk before the database is opened.
        std::ofstream out(folder / "preferences.db", std::ios::binary);
        for (int i = 0; i < 500; ++i) {
            out << "this is certainly not an SQLite database file; ";
        }
    }
    // Capturing starts before Open, since the move is logged while opening.
    LogCapture log;
    auto database = PreferenceDatabase::Open(folder / "preferences.db");
    EXPECT_FALSE(database->InMemoryOnly());
    ASSERT_TRUE(database->MovedAsideTo());
    const auto copies = CorruptCopies(folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], *database->MovedAsideTo());
    EXPECT_GE(log.Count(LogLevel::Error, "moved to"), 1u);

    // A fresh, working, empty database is in its place.
    auto store = std::make_unique<PlainPreferenceStore>(*database);
    EXPECT_EQ(store->Count(), 0u);
    store->SetString("after", "recovery");
    store->Flush();
    // The new store is built before the assignment destroys the old one, so for a moment two
    // stores share this database.
    store = std::make_unique<PlainPreferenceStore>(*database); // re-read through the same database
    EXPECT_EQ(store->GetString("after"), "recovery");
}

TEST(PreferenceDatabase, ADamagedDatabasePageIsMovedAside) {
    TempFolder folder;
    {
        auto database = PreferenceDatabase::Open(folder / "preferences.db");
        PlainPreferenceStore store(*database);
        // 2000 values of 100 bytes take about 200 KB, far more than the stretch overwritten below,
        // so the damage falls on pages in use.
        for (int i = 0; i < 2000; ++i) {
            store.SetString("key-" + std::to_string(i), std::string(100, 'x'));
        }
        store.Flush();
    } // closing checkpoints the WAL into the main file
    // The rows must be in the main file by now. With a WAL left behind, SQLite could read intact
    // pages from it and miss the damage.
    ASSERT_FALSE(std::filesystem::exists(folder / "preferences.db-wal"));
    {
        // Scribble over the pages after the first one (the header stays valid).
        std::fstream file(folder / "preferences.db", std::ios::in | std::ios::out | std::ios::binary);
        // Opening for both reading and writing keeps the existing content. The junk covers bytes
        // 4096 to 36863, eight blocks of 4096.
        file.seekp(4096);
        const std::string junk(8 * 4096, '\x5a');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    LogCapture log;
    auto database = PreferenceDatabase::Open(folder / "preferences.db");
    EXPECT_TRUE(database->MovedAsideTo());
    EXPECT_EQ(CorruptCopies(folder.Path()).size(), 1u);
    PlainPreferenceStore store(*database);
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
}

TEST(PreferenceDatabase, AnUnusablePathRunsInMemoryWithoutCrashing) {
    TempFolder folder;
    // "file" is a regular file, so no folder of that name can be made and the path below it cannot
    // be opened. The temporary stream closes at the end of the statement.
    std::ofstream(folder / "file") << "x";
    LogCapture log;
    auto database = PreferenceDatabase::Open(folder / "file" / "preferences.db");
    EXPECT_TRUE(database->InMemoryOnly());
    EXPECT_GE(log.Count(LogLevel::Error, "memory only"), 1u);
    PlainPreferenceStore store(*database);
    store.SetString("a", "1");
    store.Flush();
    EXPECT_EQ(store.GetString("a"), "1");
    // In memory a flush still succeeds and clears the pending changes, so callers need no special
    // case, although nothing will outlast the database.
    EXPECT_FALSE(store.HasPendingChanges());
}

TEST(PreferenceDatabase, FlushAllWritesBothStoresInOneTransaction) {
    TempFolder folder;
    // One key serves both openings, because the second protected store has to read what the first
    // one wrote.
    const auto key = ProtectedStoreKey::Generate();
    {
        auto database = PreferenceDatabase::Open(folder / "preferences.db");
        PlainPreferenceStore plain(*database);
        ProtectedPreferenceStore protectedStore(*database, key);
        plain.SetString("p", "1");
        protectedStore.SetString("q", "2");
        // One call on the database flushes both stores built on it, so neither has its own Flush
        // called.
        database->FlushAll();
        EXPECT_FALSE(plain.HasPendingChanges());
        EXPECT_FALSE(protectedStore.HasPendingChanges());
        database->FlushAll(); // nothing pending: no-op
    }
    auto database = PreferenceDatabase::Open(folder / "preferences.db");
    PlainPreferenceStore plain(*database);
    ProtectedPreferenceStore protectedStore(*database, key);
    EXPECT_EQ(plain.GetString("p"), "1");
    EXPECT_EQ(protectedStore.GetString("q"), "2");
}

} // namespace
} // namespace platform
