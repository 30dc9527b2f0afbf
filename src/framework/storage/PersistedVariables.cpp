/*
 * Registers persisted variables by storage key and finds them again. Add refuses entries with a
 * null view, so Find's callers needn't check the three pointers. The variables aren't owned and
 * must stay alive while they are used through here.
 */
#include "framework/storage/PersistedVariables.hpp"

#include <stdexcept>

void PersistedVariables::Add(PersistedVariable variable) {
    if (variable.serialized == nullptr || variable.load == nullptr || variable.changes == nullptr) {
        throw std::invalid_argument("[PersistedVariables] - a persisted variable needs all three views");
    }
    const std::string& key = variable.serialized->Key();
    if (key.empty()) {
        throw std::invalid_argument("[PersistedVariables] - a persisted variable has no key");
    }
    // When the key is taken, emplace leaves the first entry in place.
    if (!_byKey.emplace(key, variable).second) {
        throw std::invalid_argument("[PersistedVariables] - two variables use the key " + key);
    }
}

const PersistedVariable* PersistedVariables::Find(std::string_view key) const {
    const auto found = _byKey.find(key);
    return found == _byKey.end() ? nullptr : &found->second;
}

std::vector<std::string_view> PersistedVariables::Keys() const {
    std::vector<std::string_view> keys;
    keys.reserve(_byKey.size());
    for (const auto& [key, variable] : _byKey) {
        // These views point into the map's keys, so they must not outlive the registry.
        keys.emplace_back(key);
    }
    return keys;
}
