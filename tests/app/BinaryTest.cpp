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

std::string TempDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("tallyworks-binary-" + name + "-" + std::to_string(getpid()));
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

TEST(BinaryTest, BadArgumentsGiveAMessageAndNonZeroStatus) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--frames"}, "--frames needs"},           {{"--frames", "ten"}, "--frames needs"},
        {{"--seed", "-1"}, "--seed needs"},         {{"--data-dir"}, "--data-dir needs"},
        {{"--colour"}, "unknown option: --colour"}, {{"--screenshot"}, "--screenshot needs a file"},
        {{"--replay"}, "--replay needs a file"},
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
    EXPECT_EQ(version.output.rfind("Tallyworks ", 0), 0u);
}

TEST(BinaryTest, TerminationSignalEndsTheLoopCleanly) {
    const auto result =
        testsupport::RunProcess(kBinary, {"--headless", "--data-dir", TempDataDir("signal")}, 300);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

} // namespace
