#include "PreferenceTestSupport.hpp"
#include "TestMainQueue.hpp"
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

// A failing disk in the background: the failure reaches the main thread through its
// queue, the changes flushed after it wait behind it, and the next flush writes them all.
TEST(PreferenceDatabase, AFailedBackgroundCommitIsReportedOnTheMainThreadAndKeepsLaterChangesBehindIt) {
    TempFolder folder;
    {
        test::TestMainQueue mainQueue;
        auto database = PreferenceDatabase::Open(folder / "preferences.db", mainQueue.Poster());
        PlainPreferenceStore store(*database);
        store.SetString("a", "old");
        store.Flush();
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "preferences.db").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        LogCapture log;
        store.SetString("a", "1");
        store.FlushInBackground();
        store.SetString("b", "2");
        store.FlushInBackground();
        EXPECT_EQ(store.GetString("a"), "1") << "reads see the latest write at once";
        const auto reported = [&log] { return log.Count(LogLevel::Error, "preferences:") >= 1; };
        ASSERT_TRUE(mainQueue.DrainUntil(reported, std::chrono::milliseconds(10000)))
            << "the failure was never reported";
        EXPECT_TRUE(store.HasPendingChanges());

        ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        store.SetString("c", "3");
        store.Flush();
        EXPECT_FALSE(store.HasPendingChanges());
    }
    auto database = PreferenceDatabase::Open(folder / "preferences.db");
    PlainPreferenceStore reopened(*database);
    EXPECT_EQ(reopened.GetString("a"), "1");
    EXPECT_EQ(reopened.GetString("b"), "2");
    EXPECT_EQ(reopened.GetString("c"), "3");
}

} // namespace
} // namespace platform
