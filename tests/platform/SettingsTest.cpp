/*
 * Checks where a setting's value comes from: the environment first, then the JSON file, then the
 * default given by the caller. Tests either write a file into a temporary folder and load it, or
 * hand a JSON object straight to the constructor, with a map standing in for the environment.
 * Where the log matters, the capture is created before the settings, because loading can itself
 * warn. Unusable input must end in defaults plus a counted warning, not in an exception.
 */
#include "platform/Settings.hpp"

#include "PreferenceTestSupport.hpp"
#include "platform/Json.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace platform {
namespace {

using platform::testing::LogCapture;
using platform::testing::TempFolder;

// The returned lookup owns the map, so it stays usable after this function returns and needs
// nothing from the test. A name that is not in the map gives nullopt, which keeps "not set" apart
// from "set to an empty string".
Settings::EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) {
            return std::nullopt;
        }
        return it->second;
    };
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    // Binary mode keeps the bytes as given, and the stream closes at the end of the function, so
    // the content is on disk before a test calls Load.
    std::ofstream out(path, std::ios::binary);
    out << content;
}

TEST(Settings, EnvironmentNamesAreUpperSnakeCase) {
    EXPECT_EQ(Settings::EnvironmentName("protected_store_key"), "TALLYWORKS_PROTECTED_STORE_KEY");
    // A capital letter starts a new word, so camel case and snake case keys follow one naming
    // scheme.
    EXPECT_EQ(Settings::EnvironmentName("leaderboardBaseUrl"), "TALLYWORKS_LEADERBOARD_BASE_URL");
    // The dot of a nested key and the hyphen both become underscores.
    EXPECT_EQ(Settings::EnvironmentName("ads.base-url"), "TALLYWORKS_ADS_BASE_URL");
    // A capital after a digit also starts a word, while a digit after a letter does not:
    // http2Timeout splits into HTTP2 and TIMEOUT.
    EXPECT_EQ(Settings::EnvironmentName("http2Timeout"), "TALLYWORKS_HTTP2_TIMEOUT");
}

TEST(Settings, ReadsTheFileAndTheEnvironmentWins) {
    TempFolder folder;
    WriteFile(folder / "settings.json", R"({
        "feedback_url": "https://example.invalid/feedback",
        "timeout_seconds": 10,
        "scale": 1.5,
        "ads_enabled": true,
        "ads": {"base_url": "https://ads.invalid"},
        "remote_config_url": "https://file.invalid"
    })");
    LogCapture log;
    const Settings settings = Settings::Load(
        folder / "settings.json", FakeEnvironment({{"TALLYWORKS_REMOTE_CONFIG_URL", "https://env.invalid"},
                                                   {"TALLYWORKS_TIMEOUT_SECONDS", "25"},
                                                   {"TALLYWORKS_SCALE", "0.25"},
                                                   {"TALLYWORKS_ADS_ENABLED", "off"}}));
    EXPECT_EQ(settings.GetString("feedback_url"), "https://example.invalid/feedback");
    EXPECT_EQ(settings.GetString("remote_config_url"), "https://env.invalid");
    // The file says 10 and the environment says "25"; the text is converted to a number and wins,
    // so neither 10 nor the default 3 appears.
    EXPECT_EQ(settings.GetInt("timeout_seconds", 3), 25);
    EXPECT_DOUBLE_EQ(settings.GetDouble("scale", 1.0), 0.25);
    // Both the file and the default say true, so false can come only from the environment's "off".
    EXPECT_FALSE(settings.GetBool("ads_enabled", true));
    // The dot steps into the nested "ads" object of the file.
    EXPECT_EQ(settings.GetString("ads.base_url"), "https://ads.invalid");
    EXPECT_EQ(settings.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(settings.GetInt("missing", 7), 7);
    EXPECT_TRUE(settings.Has("feedback_url"));
    EXPECT_FALSE(settings.Has("missing"));
    // Reading a missing key with a default is normal use and must not warn.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Settings, FileValuesWithoutEnvironment) {
    const Settings settings(
        nlohmann::json{{"n", 12}, {"d", 2.5}, {"b", false}, {"s", "x"}, {"nothing", nullptr}},
        FakeEnvironment({}));
    EXPECT_EQ(settings.GetInt("n"), 12);
    // A whole number in the file may be read as a double.
    EXPECT_DOUBLE_EQ(settings.GetDouble("n"), 12.0);
    EXPECT_DOUBLE_EQ(settings.GetDouble("d"), 2.5);
    // The default is the opposite of the stored value, so a lookup that ignored the file would
    // show up.
    EXPECT_TRUE(settings.GetBool("b", true) == false);
    EXPECT_EQ(settings.GetString("s"), "x");
    // A number read as a string gives its text instead of the default.
    EXPECT_EQ(settings.GetString("n"), "12");
    // A JSON null counts as absent, so the default applies.
    EXPECT_EQ(settings.GetString("nothing", "dflt"), "dflt");
}

TEST(Settings, WrongTypesGiveTheDefaultAndAWarningWithoutTheValue) {
    LogCapture log;
    const Settings settings(
        nlohmann::json{{"secret_token", "hunter2-secret"}, {"list", nlohmann::json::array()}},
        FakeEnvironment({{"TALLYWORKS_COUNT", "twelve"}}));
    EXPECT_EQ(settings.GetInt("secret_token", 4), 4);
    EXPECT_EQ(settings.GetInt("count", 9), 9);
    EXPECT_EQ(settings.GetString("list", "d"), "d");
    EXPECT_TRUE(settings.GetBool("secret_token", true));
    // One warning for each of the four failed reads. Reading secret_token twice, as an integer and
    // as a boolean, warns twice.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    // Settings can hold secrets, so a warning must not quote the value, whether it came from the
    // file or from the environment.
    EXPECT_FALSE(log.Contains("hunter2"));
    EXPECT_FALSE(log.Contains("twelve"));
}

TEST(Settings, MissingFileGivesDefaultsSilently) {
    TempFolder folder;
    LogCapture log;
    const Settings settings = Settings::Load(folder / "settings.json", FakeEnvironment({}));
    EXPECT_EQ(settings.GetString("anything", "d"), "d");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Settings, MalformedFileGivesDefaultsAndAWarning) {
    TempFolder folder;
    WriteFile(folder / "settings.json", R"({"feedback_url": "https://x.invalid", "broken": )");
    LogCapture log;
    const Settings settings = Settings::Load(
        folder / "settings.json", FakeEnvironment({{"TALLYWORKS_FEEDBACK_URL", "https://env.invalid"}}));
    EXPECT_EQ(settings.GetString("broken", "d"), "d");
    // The environment still applies.
    EXPECT_EQ(settings.GetString("feedback_url"), "https://env.invalid");
    // Two reads follow the load and the count is still one, so the lookups do not repeat this
    // warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "not valid JSON"), 1u);
}

TEST(Settings, DeeplyNestedFileGivesDefaultsAndAWarning) {
    TempFolder folder;
    // The brackets balance, so the text is well-formed JSON and depth is the one thing wrong with
    // it. A parser that recursed once for each of the 70000 levels could exhaust the stack.
    WriteFile(folder / "settings.json", "{\"feedback_url\": \"https://x.invalid\", \"deep\": " +
                                            std::string(70000, '[') + std::string(70000, ']') + "}");
    LogCapture log;
    const Settings settings = Settings::Load(folder / "settings.json", FakeEnvironment({}));
    // This member stands before the deep one and is fine by itself, yet it is dropped too: a
    // rejected file contributes nothing.
    EXPECT_EQ(settings.GetString("feedback_url", "d"), "d");
    EXPECT_EQ(settings.GetString("deep", "d"), "d");
    EXPECT_EQ(log.Count(LogLevel::Warning, "nested too deeply"), 1u);
}

TEST(Settings, NonObjectFileGivesDefaultsAndAWarning) {
    TempFolder folder;
    WriteFile(folder / "settings.json", "[1, 2, 3]");
    LogCapture log;
    const Settings settings = Settings::Load(folder / "settings.json", FakeEnvironment({}));
    // The key "0" must not index into the array, which would give 1 instead of the default 5.
    EXPECT_EQ(settings.GetInt("0", 5), 5);
    EXPECT_EQ(log.Count(LogLevel::Warning, "not a JSON object"), 1u);
}

TEST(Settings, ReadsTheProcessEnvironmentByDefault) {
    ::setenv("TALLYWORKS_SETTINGS_TEST_PROBE", "from-env", 1);
    const Settings settings;
    EXPECT_EQ(settings.GetString("settings_test_probe"), "from-env");
    ::unsetenv("TALLYWORKS_SETTINGS_TEST_PROBE");
    // The same object now gives the default, so the environment is consulted at the read and not
    // copied at construction.
    EXPECT_EQ(settings.GetString("settings_test_probe", "gone"), "gone");
}

} // namespace
} // namespace platform
