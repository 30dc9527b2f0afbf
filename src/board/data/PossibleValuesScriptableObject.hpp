#pragma once

#include "platform/BigInteger.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

namespace Kestrion::Tallyworks::ScriptableObjects {

// One row of the value table: the number a power shows and its label.
class PossibleValue {
public:
    int Length = 0;           // decimal digits of Value
    int AbbreviationKey = 0;  // three-digit groups the label leaves out
    std::string DisplayValue; // "infinity" shows a picture instead of text
    std::string Value;        // 2 to the power, in decimal

    // Value as a number, read once and kept; text that does not read gives 0, and a zero
    // is read again next time.
    const platform::BigInteger& BigInteger() const;

private:
    mutable platform::BigInteger _bigInteger;
};

// The value table: power to its row. The highest power in it is the highest block.
class PossibleValuesScriptableObject {
public:
    static constexpr std::string_view kResourceName = "tables/PossibleValues";

    std::map<int, PossibleValue> Value;

    // The highest power of the table, 0 when it is empty.
    int HighestKey() const { return Value.empty() ? 0 : Value.rbegin()->first; }
    const PossibleValue* Find(int power) const;

    // The table from its JSON text: an array of {"Power", "Length", "AbbreviationKey",
    // "DisplayValue", "Value"} rows. Nothing (after logging an error) when the text is not
    // such an array or a power is below 1 or listed twice.
    static std::optional<PossibleValuesScriptableObject> FromJson(std::string_view text);
    static std::optional<PossibleValuesScriptableObject> Load(const engine::Resources& resources);
};

} // namespace Kestrion::Tallyworks::ScriptableObjects
