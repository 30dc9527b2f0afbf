#include "PreferenceTestSupport.hpp"
#include "platform/PlainPreferenceStore.hpp"
#include "platform/PreferenceDatabase.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

// Slow: waits out the database's 2-second busy time-out.

namespace platform {
namespace {

using platform::testing::LogCapture;
using platform::testing::TempFolder;

TEST(PreferenceDatabase, AFailedFlushKeepsThePendingChanges) {
    TempFolder folder;
    auto database = PreferenceDatabase::Open(folder / "preferences.db");
    PlainPreferenceStore store(*database);
    // Another connection holds the write lock, so our transaction cannot start.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "preferences.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);
    LogCapture log;
    store.SetString("a", "1");
    // The store waits up to its busy time-out (2 s) before giving up.
    store.Flush();
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(database->SaveFailed()) << "the player is to be told";
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store.Flush();
    EXPECT_FALSE(store.HasPendingChanges());
}

} // namespace
} // namespace platform
