/*
 * Reads the storage settings and finds save groups by id. from_json fills only groupSettings,
 * while GetGameData searches gameData, so a lookup throws until the groups have been built.
 */
#include "framework/storage/KestrionGameConfig_Storage.hpp"

#include "platform/Json.hpp"

#include <stdexcept>
#include <string>

KestrionGameData& KestrionGameConfig_Storage::GetGameData(std::string_view fileId,
                                                          std::string_view variableName) const {
    for (const std::unique_ptr<KestrionGameData>& group : gameData) {
        if (group->fileId() == fileId) {
            // The const method can return a mutable group because constness stops at the
            // unique_ptr.
            return *group;
        }
    }
    throw std::out_of_range("Could not find a GameData object with fileId: " + std::string(fileId) +
                            " -> variable name: " + std::string(variableName) + " ");
}

void from_json(const platform::Json& json, KestrionGameConfig_Storage& config) {
    // A missing member throws here too, unlike the optional ones below.
    config.usePlayerPrefs = json.at("usePlayerPrefs").get<bool>();
    // Reading again replaces the earlier groups instead of adding to them.
    config.groupSettings.clear();
    for (const platform::Json& group : json.at("gameData")) {
        KestrionGameData::Settings settings;
        settings.fileId = group.at("fileId").get<std::string>();
        // Left out, the lists are empty and the flags false.
        settings.dataVariables = group.value("dataVariables", std::vector<std::string>{});
        settings.saveEvents = group.value("saveEvents", std::vector<std::string>{});
        settings.saveOnChange = group.value("saveOnChange", false);
        settings.heldDuringMove = group.value("heldDuringMove", false);
        config.groupSettings.push_back(std::move(settings));
    }
}
