#pragma once

#include "platform/JsonFwd.hpp"
#include "shell/ui/UIStateNames.hpp"

#include <string>
#include <string_view>
#include <vector>

// The back key's settings ("GameConfig_BackButton"):
//   "quitPlatforms": ["Linux"]                    platforms where the back key may quit the game
//   "allowApplicationQuitForStates": ["Main"]     states that offer to quit; empty: any state
struct KestrionGameConfig_BackButton {
    std::vector<std::string> _quitPlatforms;
    UIStateNames allowApplicationQuitForStates;

    bool allowQuit(std::string_view platform) const;
};

void from_json(const platform::Json& json, KestrionGameConfig_BackButton& config);
