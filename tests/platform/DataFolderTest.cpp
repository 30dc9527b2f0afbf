/*
 * Resolves, creates and locks the game's data folder, using real files and environment variables.
 * The default path comes from XDG_DATA_HOME when that is absolute and otherwise from HOME, so
 * tests set them through a scope guard that puts the old values back. Failure to open gives an
 * empty result and one logged error, and a lock is held until its owner is destroyed.
 */
#include "platform/DataFolder.hpp"

#include "PreferenceTestSupport.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace platform {
namespace {

using platform::testing::LogCapture;
using platform::testing::TempFolder;

// Sets (or clears) an environment variable for the scope of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because setenv or unsetenv may invalidate the pointer getenv
            // returned.
            _old = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    // The text is not copied, so the name must outlive the guard; a string literal does.
    const char* _name;
    // Empty means the variable was unset, which the destructor restores by unsetting it, not by
    // setting an empty text.
    std::optional<std::string> _old;
};

TEST(DataFolder, DefaultUsesXdgDataHome) {
    ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-probe");
    EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path("/tmp/xdg-probe/tallyworks"));
}

TEST(DataFolder, DefaultFallsBackToHomeWhenXdgIsUnsetOrRelative) {
    ScopedEnv home("HOME", "/tmp/home-probe");
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataFolder::DefaultPath(),
                  std::filesystem::path("/tmp/home-probe/.local/share/tallyworks"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/path");
        EXPECT_EQ(DataFolder::DefaultPath(),
                  std::filesystem::path("/tmp/home-probe/.local/share/tallyworks"));
    }
}

TEST(DataFolder, OpenCreatesTheFolderPrivately) {
    TempFolder temp;
    const auto path = temp.Path() / "deep" / "tallyworks";
    const auto folder = DataFolder::Open(path);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->Path(), path);
    EXPECT_EQ(folder->File("preferences.db"), path / "preferences.db");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits; 0700 leaves access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Opening again is fine.
    EXPECT_TRUE(DataFolder::Open(path));
}

TEST(DataFolder, OpenDefaultCreatesUnderXdgDataHome) {
    TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.Path().c_str());
    const auto folder = DataFolder::OpenDefault();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "tallyworks"));
}

TEST(DataFolder, AFileInTheWayIsAnErrorNotACrash) {
    TempFolder temp;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Open meets it.
    std::ofstream(temp / "tallyworks") << "not a folder";
    LogCapture log;
    EXPECT_FALSE(DataFolder::Open(temp / "tallyworks"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(DataFolder, OneHolderAtATime) {
    TempFolder temp;
    const auto folder = DataFolder::Open(temp / "data");
    ASSERT_TRUE(folder);
    std::optional<DataFolderLock> first = folder->TryLock();
    ASSERT_TRUE(first);
    // flock locks belong to an open file, so a second open in this process competes
    // like a second copy of the game would.
    EXPECT_FALSE(folder->TryLock());
    EXPECT_FALSE(DataFolder::Open(temp / "data")->TryLock());
    {
        const DataFolderLock moved = std::move(*first);
        // Destroys the moved-from lock while the new owner lives; that must not release the hold.
        first.reset();
        EXPECT_FALSE(folder->TryLock()) << "the hold moves with its owner";
    }
    EXPECT_TRUE(folder->TryLock()) << "released with its last owner";
}

} // namespace
} // namespace platform
