// Crash safety of the preference stores: a child process flushes both stores in a loop
// and is killed with SIGKILL at random points; after each kill the parent opens the
// database and must find exactly the state of one completed flush, no older than the
// last flush the child reported as done. Flushed in the background, the child reports a
// flush done once it has waited for the writer, every few flushes; the state found may
// then be any flush handed over since, but always a whole one, and never an older one.

#include "PreferenceTestSupport.hpp"
#include "platform/Json.hpp"
#include "platform/PlainPreferenceStore.hpp"
#include "platform/PreferenceDatabase.hpp"
#include "platform/ProtectedPreferenceStore.hpp"
#include "platform/Settings.hpp"
#include "support/RunBinary.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

using platform::testing::TempFolder;

constexpr int kPlainKeys = 8;
constexpr int kProtectedKeys = 4;

enum class FlushMode { EachStore, Together, Background };
// In the background, the child waits for the writer after this many flushes.
constexpr int kBackgroundFlushesPerWait = 3;

int FlushesAheadOfReport(FlushMode mode) {
    return mode == FlushMode::Background ? kBackgroundFlushesPerWait : 1;
}

Settings NoSettings() {
    return Settings(nlohmann::json::object(),
                    [](const std::string&) { return std::optional<std::string>(); });
}

std::string PlainKey(int k) {
    return "plain-" + std::to_string(k);
}
std::string ProtectedKey(int k) {
    return "protected-" + std::to_string(k);
}
// Values of different lengths, so that pages and WAL frames change size as i grows.
std::string ProtectedValue(int i, int k) {
    return std::to_string(i) + ":" + std::string(static_cast<std::size_t>(k * 37 + i % 50), 'v');
}

// The child: never returns.
[[noreturn]] void RunWriter(const std::filesystem::path& folder, int first, int reportFd, FlushMode mode) {
    try {
        auto database = PreferenceDatabase::Open(folder / "preferences.db");
        PlainPreferenceStore plain(*database);
        const auto key = ResolveProtectedStoreKey(folder / "protected.key", NoSettings());
        ProtectedPreferenceStore protectedStore(*database, key.key);
        for (int i = first;; ++i) {
            for (int k = 0; k < kPlainKeys; ++k) {
                if (k % 2 == 0) {
                    plain.SetInt(PlainKey(k), i);
                } else {
                    plain.SetString(PlainKey(k), std::to_string(i));
                }
            }
            // A key present on even flushes only: deletes must be atomic too.
            if (i % 2 == 0) {
                plain.SetInt("even", i);
            } else {
                plain.DeleteKey("even");
            }
            for (int k = 0; k < kProtectedKeys; ++k) {
                protectedStore.SetString(ProtectedKey(k), ProtectedValue(i, k));
            }
            if (mode == FlushMode::Background) {
                database->FlushAllInBackground();
                if ((i + 1) % kBackgroundFlushesPerWait != 0) {
                    continue;
                }
                database->Drain();
            } else if (mode == FlushMode::Together) {
                database->FlushAll();
            } else {
                plain.Flush();
                protectedStore.Flush();
            }
            if (plain.HasPendingChanges() || protectedStore.HasPendingChanges()) {
                ::_exit(3); // a flush failed
            }
            const std::int32_t done = i;
            if (::write(reportFd, &done, sizeof done) != sizeof done) {
                ::_exit(4);
            }
        }
    } catch (...) {
        ::_exit(2);
    }
}

// The flush index the stores hold on disk: -1 for "never flushed". Fails the test when
// the stores hold anything that is not the complete state of one flush.
struct Found {
    int plain = -1;
    int protectedIndex = -1;
};

Found ReadState(const std::filesystem::path& folder) {
    Found found;
    auto database = PreferenceDatabase::Open(folder / "preferences.db");
    EXPECT_FALSE(database->MovedAsideTo()) << "the database was found damaged";
    EXPECT_FALSE(database->InMemoryOnly());
    PlainPreferenceStore plain(*database);
    const auto key = ResolveProtectedStoreKey(folder / "protected.key", NoSettings());
    EXPECT_EQ(key.source, ProtectedKeySource::KeyFile);
    ProtectedPreferenceStore protectedStore(*database, key.key);
    EXPECT_TRUE(protectedStore.UnreadableKeys().empty());

    if (plain.Count() == 0) {
        found.plain = -1;
    } else {
        const auto first = plain.GetInt(PlainKey(0));
        EXPECT_TRUE(first) << "plain store without its first key";
        found.plain = first.value_or(-2);
        for (int k = 0; k < kPlainKeys; ++k) {
            EXPECT_EQ(plain.GetInt(PlainKey(k)), found.plain) << "plain key " << k << " from another flush";
        }
        const bool even = found.plain % 2 == 0;
        EXPECT_EQ(plain.HasKey("even"), even) << "delete of flush " << found.plain << " not atomic";
        if (even) {
            EXPECT_EQ(plain.GetInt("even"), found.plain);
        }
        EXPECT_EQ(plain.Count(), static_cast<std::size_t>(kPlainKeys + (even ? 1 : 0)));
    }
    if (protectedStore.Count() == 0) {
        found.protectedIndex = -1;
    } else {
        const auto first = protectedStore.GetString(ProtectedKey(0));
        EXPECT_TRUE(first);
        found.protectedIndex = first ? std::stoi(first->substr(0, first->find(':'))) : -2;
        for (int k = 0; k < kProtectedKeys; ++k) {
            EXPECT_EQ(protectedStore.GetString(ProtectedKey(k)), ProtectedValue(found.protectedIndex, k))
                << "protected key " << k << " from another flush";
        }
        EXPECT_EQ(protectedStore.Count(), static_cast<std::size_t>(kProtectedKeys));
    }
    return found;
}

bool ReadReport(int fd, std::int32_t& value) {
    return testsupport::ReadFully(fd, reinterpret_cast<char*>(&value), sizeof value);
}

void RunKillLoop(FlushMode mode, int kills) {
    TempFolder folder;
    // The key file exists before any writer starts, as after the game's first run.
    (void)ResolveProtectedStoreKey(folder / "protected.key", NoSettings());

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> reportsBeforeKill(0, 6);
    std::uniform_int_distribution<int> extraMicroseconds(0, 4000);

    int state = -1; // the flush index on disk
    int sawAhead = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            RunWriter(folder.Path(), state + 1, pipeFds[1], mode);
        }
        ::close(pipeFds[1]);

        int lastReported = state;
        const int wanted = reportsBeforeKill(random);
        bool childAlive = true;
        for (int n = 0; n < wanted; ++n) {
            std::int32_t value = 0;
            if (!ReadReport(pipeFds[0], value)) {
                childAlive = false;
                break;
            }
            EXPECT_GT(value, lastReported);
            EXPECT_LE(value, lastReported + FlushesAheadOfReport(mode));
            lastReported = value;
        }
        ASSERT_TRUE(childAlive) << "the writer stopped on its own";
        ::usleep(static_cast<useconds_t>(extraMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer exited by itself, status " << status;
        std::int32_t value = 0;
        while (ReadReport(pipeFds[0], value)) {
            lastReported = value;
        }
        ::close(pipeFds[0]);

        const Found found = ReadState(folder.Path());
        // Every reported flush is on disk; at most the ones handed over since.
        const int ahead = FlushesAheadOfReport(mode);
        EXPECT_GE(found.plain, lastReported);
        EXPECT_LE(found.plain, lastReported + ahead);
        EXPECT_GE(found.protectedIndex, lastReported);
        EXPECT_LE(found.protectedIndex, lastReported + ahead);
        if (mode != FlushMode::EachStore) {
            EXPECT_EQ(found.plain, found.protectedIndex) << "the stores were not flushed together";
        } else {
            // The plain store is flushed first.
            EXPECT_TRUE(found.plain == found.protectedIndex || found.plain == found.protectedIndex + 1);
        }
        if (found.protectedIndex > lastReported) {
            ++sawAhead;
        }
        if (::testing::Test::HasFailure()) {
            return;
        }
        // The next writer continues after the state on disk (an interrupted plain-only
        // flush is simply redone).
        state = std::min(found.plain, found.protectedIndex);
    }
    ::testing::Test::RecordProperty("flushes", state + 1);
    ::testing::Test::RecordProperty("killed_after_unreported_flush", sawAhead);
}

TEST(PreferenceCrash, KilledWriterLeavesTheLastCompleteFlushOfEachStore) {
    const auto start = std::chrono::steady_clock::now();
    RunKillLoop(FlushMode::EachStore, 20);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(PreferenceCrash, KilledWriterLeavesBothStoresOfTheLastCompleteFlushAll) {
    const auto start = std::chrono::steady_clock::now();
    RunKillLoop(FlushMode::Together, 20);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(PreferenceCrash, KilledBackgroundWriterLeavesAWholeFlushNoOlderThanTheLastWaitedFor) {
    const auto start = std::chrono::steady_clock::now();
    RunKillLoop(FlushMode::Background, 30);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

} // namespace
} // namespace platform
