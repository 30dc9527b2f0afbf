#pragma once

#include "platform/JsonFwd.hpp"

#include <string>
#include <string_view>
#include <vector>

class UIStateBase;

// States named in designer data. States are data objects made in code, so the settings
// that list them hold their asset names, and a state matches by its name.
class UIStateNames {
public:
    UIStateNames() = default;
    explicit UIStateNames(std::vector<std::string> names) : _names(std::move(names)) {}

    // The texts of the list `member`; other entries are skipped.
    static UIStateNames Read(const platform::Json& json, std::string_view member);

    bool Contains(const UIStateBase* state) const;
    bool Empty() const { return _names.empty(); }
    const std::vector<std::string>& Names() const { return _names; }

private:
    std::vector<std::string> _names;
};
