/*
 * Reads the back key's settings from JSON and tells whether a platform is listed as one that may
 * quit.
 */
#include "shell/ui/KestrionGameConfig_BackButton.hpp"

#include "platform/Json.hpp"

#include <algorithm>

// The match is case-sensitive: "linux" does not match "Linux". An empty list allows none.
bool KestrionGameConfig_BackButton::allowQuit(std::string_view platform) const {
    return std::ranges::find(_quitPlatforms, platform) != _quitPlatforms.end();
}

void from_json(const platform::Json& json, KestrionGameConfig_BackButton& config) {
    config._quitPlatforms.clear();
    for (const platform::Json& entry : platform::ReadArray(json, "quitPlatforms")) {
        if (entry.is_string()) {
            config._quitPlatforms.push_back(entry.get<std::string>());
        }
    }
    config.allowApplicationQuitForStates = UIStateNames::Read(json, "allowApplicationQuitForStates");
}
