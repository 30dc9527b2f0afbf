/*
 * Runs the built game as a child process and judges it by its exit status, its output and what it
 * leaves in its data folder. Tests that need a folder take a fresh path from TempDataDir and pass
 * it through --data-dir. Some then open the same folder in this process through the platform
 * classes, to read the stores back or to hold the lock against the child. The expected statuses
 * are 0 for a clean end, 1 for a locked folder and 2 for bad arguments.
 */
#include "platform/DataFolder.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"
#include "support/RunBinary.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

const std::string kBinary = TALLYWORKS_BINARY;

// Gives back a path only: the folder does not exist yet, so the game or the test has to make it.
// The process id keeps test processes running at the same time apart.
std::string TempDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("tallyworks-binary-" + name + "-" + std::to_string(getpid()));
    // Process ids are reused, so an older run may have left this path behind. Removing a path that
    // does not exist is no error.
    std::filesystem::remove_all(dir);
    return dir.string();
}

TEST(BinaryTest, HeadlessRunOfTenFramesExitsCleanly) {
    const auto result = testsupport::RunProcess(
        kBinary, {"--headless", "--frames", "10", "--data-dir", TempDataDir("frames")});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// The shipped start-up sequence runs to its end: storage writes its first-run marker and
// analytics records the first start, and a second run finds the marker.
TEST(BinaryTest, ServicesStartFromTheShippedSequence) {
    // Taken once, outside the loop: a second call would delete what the first run saved, and both
    // runs would be first runs.
    const std::string dir = TempDataDir("services");
    for (int run = 0; run < 2; ++run) {
        const auto result =
            testsupport::RunProcess(kBinary, {"--headless", "--frames", "120", "--data-dir", dir});
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find("[GameRoot] services ready"), std::string::npos) << result.output;
    }
    const auto folder = platform::DataFolder::Open(dir);
    ASSERT_TRUE(folder);
    const auto stores = platform::PreferenceStores::Open(*folder, platform::Settings());
    EXPECT_EQ(stores.protectedStore->GetString("usePlayerPrefs"), "true");
    std::ifstream analytics(std::filesystem::path(dir) / "analytics.jsonl");
    std::stringstream text;
    text << analytics.rdbuf();
    EXPECT_NE(text.str().find("\"remote_config_fetch\""), std::string::npos);
}

TEST(BinaryTest, ASecondCopyOnALockedDataFolderIsRefused) {
    const std::string dir = TempDataDir("locked");
    const auto folder = platform::DataFolder::Open(dir);
    ASSERT_TRUE(folder);
    // Kept in a variable that lasts until the child has ended, so the lock is not given up before
    // the child tries it.
    const auto held = folder->TryLock(); // as the first copy holds it
    ASSERT_TRUE(held);
    const auto result = testsupport::RunProcess(kBinary, {"--headless", "--frames", "10", "--data-dir", dir});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("already running with the data folder " + dir), std::string::npos)
        << result.output;
    // The folder started empty, so a missing database shows that the refusal came before storage
    // was opened.
    EXPECT_FALSE(std::filesystem::exists(folder->File("preferences.db"))) << "it touched the saves";
}

// A folder made by someone else (mode 0755 here) does not keep others out, so the
// game's own files have to.
TEST(BinaryTest, FilesMadeInAFolderTheGameDidNotCreateArePrivate) {
    const std::string dir = TempDataDir("shared");
    std::filesystem::create_directories(dir);
    // Set explicitly, because the mode a new directory gets depends on the umask.
    std::filesystem::permissions(dir, std::filesystem::perms(0755));
    const auto result =
        testsupport::RunProcess(kBinary, {"--headless", "--frames", "120", "--data-dir", dir});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++files;
        // Keeps the group and other bits: a file with mode 0644 leaves 044 and fails, one with
        // 0600 leaves none.
        const auto others = entry.status().permissions() & std::filesystem::perms(077);
        EXPECT_EQ(others, std::filesystem::perms::none) << entry.path();
    }
    // An empty folder would pass the loop without a single check.
    EXPECT_GE(files, 3);
}

TEST(BinaryTest, BadArgumentsGiveAMessageAndNonZeroStatus) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--frames"}, "--frames needs"},
        {{"--frames", "ten"}, "--frames needs"},
        {{"--seed", "-1"}, "--seed needs"},
        {{"--data-dir"}, "--data-dir needs"},
        {{"--colour"}, "unknown option: --colour"},
        {{"--screenshot"}, "--screenshot needs a file"},
        {{"--replay"}, "--replay needs a file"},
        {{"--window-size", "wide"}, "--window-size needs"},
        {{"--window-size", "0x600"}, "--window-size needs"},
        {{"--window-size", "800x"}, "--window-size needs"},
    };
    for (const auto& c : cases) {
        const auto result = testsupport::RunProcess(kBinary, c.args);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        EXPECT_NE(result.output.find("usage:"), std::string::npos);
    }
}

TEST(BinaryTest, HelpAndVersion) {
    EXPECT_NE(testsupport::RunProcess(kBinary, {"--help"}).output.find("--headless"), std::string::npos);
    const auto version = testsupport::RunProcess(kBinary, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so this asks for a
    // prefix.
    EXPECT_EQ(version.output.rfind("Tallyworks ", 0), 0u);
}

TEST(BinaryTest, TerminationSignalEndsTheLoopCleanly) {
    // Late enough that a start slowed by a loaded machine or the sanitizers has put its
    // handler in place: a signal before that ends the process the default way.
    const auto result =
        testsupport::RunProcess(kBinary, {"--headless", "--data-dir", TempDataDir("signal")}, 3000);
    // The child has to end by returning from its own code; death by the signal would show here.
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

} // namespace
