#pragma once

#include "engine/Resources.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"

#include <optional>
#include <string>
#include <string_view>

// A designers' table shipped in the resources as the JSON form of its record (see
// TALLYWORKS_JSON_RECORD_DECLARE). Nothing, after logging an error under `owner`, when the file
// is missing or unreadable: the caller keeps its defaults.
template <class T>
std::optional<T> LoadDesignerTable(const engine::Resources& resources, std::string_view name,
                                   std::string_view owner) {
    const std::optional<std::string> text = resources.LoadText(name);
    std::optional<T> table;
    if (!text || !ReadJsonRecord(*text, table) || !table) {
        CoreLogger::Error("the table " + std::string(name) + " is missing or unreadable", {owner});
    }
    return table;
}
