#pragma once

#include "framework/variables/ISerialized.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// One persisted variable as storage sees it: saved, loaded and listened to without its type.
struct PersistedVariable {
    ISerialized* serialized = nullptr;
    ISerialized_Load* load = nullptr;
    IValueChanger* changes = nullptr;
};

// The persisted variables of the run by storage key. The composition root adds every
// variable it makes; save groups name their variables by key in designer data, so a
// group's contents change without code.
class PersistedVariables {
public:
    // Any persisted variable (a ReactiveVariable_CustomSerialized). Throws
    // std::invalid_argument for an empty key or a key added before: two variables under
    // one key would overwrite each other's saved text.
    template <class V>
    void Add(V& variable) {
        Add(PersistedVariable{&variable, &variable, &variable});
    }
    void Add(PersistedVariable variable);

    // Null when no variable has that key.
    const PersistedVariable* Find(std::string_view key) const;
    // Every key, in order.
    std::vector<std::string_view> Keys() const;
    std::size_t Count() const { return _byKey.size(); }

private:
    std::map<std::string, PersistedVariable, std::less<>> _byKey;
};
