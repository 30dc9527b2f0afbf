#pragma once

#include "platform/JsonFwd.hpp"
#include "shell/ui/ComponentType.hpp"
#include "shell/ui/UIStateNames.hpp"

#include <vector>

// The UI system's settings ("GameConfig_UI"):
//   "componentsToDeactivate": ["GraphicRaycaster"]     off while a screen is closed
//   "componentsToDeactivateBeforeTransition": [...]    off from the start of a close until
//                                                      an opening transition has ended
//   "componentsToDeactivateOnFocusLost": [...]         off while a popup covers an open screen
//   "resetHistoryForStates": ["MainMenu"]              state names that empty the history
//   "removeStateLoops": true                           back first drops repeated stretches
// A component type the game does not know is left out and logged.
struct KestrionGameConfig_UI {
    std::vector<ComponentType> componentsToDeactivate;
    std::vector<ComponentType> componentsToDeactivateBeforeTransition;
    std::vector<ComponentType> componentsToDeactivateOnFocusLost;
    UIStateNames resetHistoryForStates;
    bool removeStateLoops = false;
};

void from_json(const platform::Json& json, KestrionGameConfig_UI& config);
