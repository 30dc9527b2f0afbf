/*
 * Reads state names from a JSON list and tells whether a state's name is among them, by exact,
 * case-sensitive comparison.
 */
#include "shell/ui/UIStateNames.hpp"

#include "platform/Json.hpp"
#include "shell/ui/UIStateBase.hpp"

#include <algorithm>

UIStateNames UIStateNames::Read(const platform::Json& json, std::string_view member) {
    std::vector<std::string> names;
    for (const platform::Json& name : platform::ReadArray(json, member)) {
        if (name.is_string()) {
            names.push_back(name.get<std::string>());
        }
    }
    return UIStateNames(std::move(names));
}

// Null is never contained, and an empty list contains nothing.
bool UIStateNames::Contains(const UIStateBase* state) const {
    return state != nullptr && std::ranges::find(_names, state->Name()) != _names.end();
}
