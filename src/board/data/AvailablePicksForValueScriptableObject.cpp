/*
 * Turns a JSON table into spawn rules keyed by highest power and answers lookups on them. Load
 * fetches the text and passes it to FromJson, which returns a complete table or logs the reason
 * and returns nothing, so one bad row refuses them all. The getters look the power up in Value and
 * compute a rule with DefaultRule when it has no row.
 */
#include "board/data/AvailablePicksForValueScriptableObject.hpp"

#include "engine/Resources.hpp"
#include "framework/logging/LogChannel.hpp"
#include "platform/Json.hpp"

#include <string>

namespace Kestrion::Tallyworks::ScriptableObjects {
namespace {

std::optional<AvailablePicksForValueScriptableObject> Refuse(const std::string& why) {
    CoreLogger::Error(why, {"AvailablePicksForValueScriptableObject"});
    return std::nullopt;
}

// A member that is absent or not an integer reads as no value, so a wrongly typed pick does not
// refuse the table.
std::optional<int> ReadOptionalInt(const platform::Json& row, const char* name) {
    const auto member = row.find(name);
    if (member == row.end() || !member->is_number_integer()) {
        return std::nullopt;
    }
    return member->get<int>();
}

} // namespace

AvailablePicksForMaxValue AvailablePicksForValueScriptableObject::DefaultRule(int maxPowerOfTwo) {
    AvailablePicksForMaxValue rule;
    // For highest power 20 this lists 8, 9, 10, 11, 12 and 13; 7 is then the removed pick and 13
    // the added one.
    for (int offset = 12; offset >= 7; --offset) {
        rule.AvailablePicks.push_back(maxPowerOfTwo - offset);
    }
    rule.RemovedPick = maxPowerOfTwo - 13;
    rule.AddedPick = maxPowerOfTwo - 7;
    return rule;
}

std::vector<int> AvailablePicksForValueScriptableObject::GetAvailablePicksForValue(int maxPowerOfTwo) const {
    const auto entry = Value.find(maxPowerOfTwo);
    return entry != Value.end() ? entry->second.AvailablePicks : DefaultRule(maxPowerOfTwo).AvailablePicks;
}

// A row without a RemovedPick answers with nothing; the computed rule steps in only when the whole
// row is absent. GetAddedPickForValue works the same way.
std::optional<int> AvailablePicksForValueScriptableObject::GetRemovedPickForValue(int maxPowerOfTwo) const {
    const auto entry = Value.find(maxPowerOfTwo);
    return entry != Value.end() ? entry->second.RemovedPick : DefaultRule(maxPowerOfTwo).RemovedPick;
}

std::optional<int> AvailablePicksForValueScriptableObject::GetAddedPickForValue(int maxPowerOfTwo) const {
    const auto entry = Value.find(maxPowerOfTwo);
    return entry != Value.end() ? entry->second.AddedPick : DefaultRule(maxPowerOfTwo).AddedPick;
}

std::optional<AvailablePicksForValueScriptableObject>
AvailablePicksForValueScriptableObject::FromJson(std::string_view text) {
    const std::optional<platform::Json> rows = platform::ParseJson(text);
    if (!rows || !rows->is_array()) {
        return Refuse("the picks table is not a JSON array");
    }
    AvailablePicksForValueScriptableObject table;
    for (const platform::Json& row : *rows) {
        const int maxValue = platform::ReadInt(row, "MaxValue", -1);
        AvailablePicksForMaxValue rule;
        for (const platform::Json& pick : platform::ReadArray(row, "AvailablePicks")) {
            if (pick.is_number_integer()) {
                rule.AvailablePicks.push_back(pick.get<int>());
            }
        }
        // Tested after the filter above, so a row whose picks are all of another type is refused
        // like an empty one.
        if (rule.AvailablePicks.empty()) {
            return Refuse("the row for highest power " + std::to_string(maxValue) + " has no picks");
        }
        rule.RemovedPick = ReadOptionalInt(row, "RemovedPick");
        rule.AddedPick = ReadOptionalInt(row, "AddedPick");
        // emplace keeps the first row and reports false for a repeated key.
        if (!table.Value.emplace(maxValue, std::move(rule)).second) {
            return Refuse("highest power " + std::to_string(maxValue) +
                          " is listed twice in the picks table");
        }
    }
    return table;
}

std::optional<AvailablePicksForValueScriptableObject>
AvailablePicksForValueScriptableObject::Load(const engine::Resources& resources) {
    const std::optional<std::string> text = resources.LoadText(kResourceName);
    if (!text) {
        return Refuse("the picks table " + std::string(kResourceName) + " is missing");
    }
    return FromJson(*text);
}

} // namespace Kestrion::Tallyworks::ScriptableObjects
