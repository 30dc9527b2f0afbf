// The settings file and the remote-configuration values: any file text gives settings
// whose every value reads as each type, and a remote-configuration file gives values that
// convert without failing.

#include "FuzzSupport.hpp"
#include "platform/HttpClient.hpp"
#include "platform/Json.hpp"
#include "platform/RemoteConfigService.hpp"
#include "platform/Settings.hpp"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The path is built on the first call and then reused, so the writer and both readers below name
// the same file. The process id in the name keeps fuzzers running side by side from overwriting
// each other's input.
std::filesystem::path Scratch() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("tallyworks-fuzz-settings-" + std::to_string(::getpid()) + ".json");
    return file;
}

} // namespace

TALLYWORKS_FUZZ_QUIET_LOGS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before `Load` opens it. Truncation drops the bytes of a longer earlier input.
    std::ofstream(Scratch(), std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(size));

    // The lookup passed here finds nothing for any name, so it adds no value of its own to the
    // run.
    const platform::Settings settings =
        platform::Settings::Load(Scratch(), [](const std::string&) { return std::optional<std::string>(); });
    // The same text is parsed a second time just to learn its keys, so the getters are asked for
    // names the input really holds. Text that is not a JSON object still goes through both
    // loaders.
    const auto json = platform::ParseJson(text);
    const auto keyOf = [&](const auto& member) { return member.key(); };
    if (json && json->is_object()) {
        for (const auto& member : json->items()) {
            const std::string key = keyOf(member);
            settings.GetString(key);
            settings.GetInt(key);
            settings.GetDouble(key);
            settings.GetBool(key);
        }
    }

    platform::FakeHttpClient http;
    // Work handed to this runner is done inline, before the runner returns, so none of it is left
    // over for the next input.
    platform::LocalRemoteConfigService config(platform::RemoteConfigSettings{Scratch(), {}, {}, {}}, http,
                                              [](std::function<void()> work) { work(); });
    if (json && json->is_object()) {
        for (const auto& member : json->items()) {
            const std::string key = keyOf(member);
            config.GetString(key);
            config.GetInt64(key);
            config.GetDouble(key);
            config.GetBool(key);
        }
    }
    return 0;
}
