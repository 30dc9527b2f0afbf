#pragma once

#include "framework/storage/KestrionGameData.hpp"
#include "platform/JsonFwd.hpp"

#include <memory>
#include <string_view>
#include <vector>

// The storage settings ("GameConfig_Storage"):
//   "usePlayerPrefs": true                    false: nothing is loaded from the store
//   "gameData": [ { "fileId": "progress",      the save groups, in load order
//                   "dataVariables": ["PlayerData_Score", ...],   variable keys
//                   "saveEvents": ["ApplicationPause", ...],      save event names
//                   "saveOnChange": true }, ... ]
class KestrionGameConfig_Storage {
public:
    bool usePlayerPrefs = true;
    // As designer data gives them.
    std::vector<KestrionGameData::Settings> groupSettings;
    // The groups built from them by the storage system, in the same order.
    std::vector<std::unique_ptr<KestrionGameData>> gameData;

    // The first group with that id; throws std::out_of_range naming the id and the variable
    // asking for it.
    KestrionGameData& GetGameData(std::string_view fileId, std::string_view variableName) const;
};

// Throws for members of the wrong type: a broken configuration is a build error.
void from_json(const platform::Json& json, KestrionGameConfig_Storage& config);
