/*
 * Builds the table of block values from JSON and answers lookups by power. Load fetches the text
 * and hands it to FromJson, which refuses the whole table at the first bad row, so no half-filled
 * table gets out. The big number of a row is not parsed during loading but when it is first asked
 * for.
 */
#include "board/data/PossibleValuesScriptableObject.hpp"

#include "engine/Resources.hpp"
#include "framework/logging/LogChannel.hpp"
#include "platform/Json.hpp"

namespace Kestrion::Tallyworks::ScriptableObjects {
namespace {

std::optional<PossibleValuesScriptableObject> Refuse(const std::string& why) {
    CoreLogger::Error(why, {"PossibleValuesScriptableObject"});
    return std::nullopt;
}

} // namespace

const platform::BigInteger& PossibleValue::BigInteger() const {
    // Zero doubles as the mark for "not read yet", so no separate flag is needed. Once a nonzero
    // number is kept, a later change to Value goes unnoticed; fill in the text before the first
    // call.
    if (_bigInteger.Sign() == 0) {
        _bigInteger = platform::ParseBigInteger(Value).value_or(0);
    }
    return _bigInteger;
}

// The pointer leads into the map's own node: adding other rows leaves it valid, but it must not
// outlive the table.
const PossibleValue* PossibleValuesScriptableObject::Find(int power) const {
    const auto found = Value.find(power);
    return found == Value.end() ? nullptr : &found->second;
}

std::optional<PossibleValuesScriptableObject>
PossibleValuesScriptableObject::FromJson(std::string_view text) {
    const std::optional<platform::Json> rows = platform::ParseJson(text);
    // An empty array passes and gives an empty table, whose HighestKey is 0.
    if (!rows || !rows->is_array()) {
        return Refuse("the value table is not a JSON array");
    }
    PossibleValuesScriptableObject table;
    for (const platform::Json& row : *rows) {
        const int power = platform::ReadInt(row, "Power");
        if (power < 1) {
            return Refuse("a row of the value table has no power of 1 or more");
        }
        PossibleValue entry;
        entry.Length = platform::ReadInt(row, "Length");
        entry.AbbreviationKey = platform::ReadInt(row, "AbbreviationKey");
        entry.DisplayValue = platform::ReadString(row, "DisplayValue");
        entry.Value = platform::ReadString(row, "Value");
        // emplace leaves an existing row untouched and reports false, which is how a repeated
        // power is noticed.
        if (!table.Value.emplace(power, std::move(entry)).second) {
            return Refuse("power " + std::to_string(power) + " is listed twice in the value table");
        }
    }
    return table;
}

std::optional<PossibleValuesScriptableObject>
PossibleValuesScriptableObject::Load(const engine::Resources& resources) {
    const std::optional<std::string> text = resources.LoadText(kResourceName);
    if (!text) {
        return Refuse("the value table " + std::string(kResourceName) + " is missing");
    }
    return FromJson(*text);
}

} // namespace Kestrion::Tallyworks::ScriptableObjects
