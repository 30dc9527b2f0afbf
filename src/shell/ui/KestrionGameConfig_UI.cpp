/*
 * Turns the UI settings JSON into component types, state names and a flag. Type names are resolved
 * while reading, so a type registered later stays missing from a config already read.
 */
#include "shell/ui/KestrionGameConfig_UI.hpp"

#include "framework/logging/LogChannel.hpp"
#include "platform/Json.hpp"

namespace {

// Keeps the order of the JSON list, and a name listed twice gives two entries.
std::vector<ComponentType> ReadTypes(const platform::Json& json, std::string_view member) {
    std::vector<ComponentType> types;
    for (const platform::Json& name : platform::ReadArray(json, member)) {
        // Entries that are not strings are dropped silently; only a string that matches no known
        // type is logged.
        if (!name.is_string()) {
            continue;
        }
        if (std::optional<ComponentType> type = ComponentType::Find(name.get<std::string>())) {
            types.push_back(std::move(*type));
        } else {
            UILogger::Warn("Unknown component type \"" + name.get<std::string>() + "\" in " +
                               std::string(member) + " left out",
                           {"KestrionGameConfig_UI"});
        }
    }
    return types;
}

} // namespace

void from_json(const platform::Json& json, KestrionGameConfig_UI& config) {
    config.componentsToDeactivate = ReadTypes(json, "componentsToDeactivate");
    config.componentsToDeactivateBeforeTransition = ReadTypes(json, "componentsToDeactivateBeforeTransition");
    config.componentsToDeactivateOnFocusLost = ReadTypes(json, "componentsToDeactivateOnFocusLost");
    config.resetHistoryForStates = UIStateNames::Read(json, "resetHistoryForStates");
    config.removeStateLoops = platform::ReadBool(json, "removeStateLoops");
}
