#pragma once

#include "board/data/BoardSettingsVariable.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"

// The board size as remote configuration gives it, under the variable's own key. A
// remote record outside 3..12 rows and columns keeps the default, like unreadable text.
class BoardSettings_Configurable : public Variable_Configurable<BoardSettingsVariable> {
public:
    BoardSettings_Configurable(std::string key, BoardSettings defaultValue,
                               const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch)
        : Variable_Configurable(std::move(key), defaultValue, remoteConfig, onFetch, BaseDefault{}) {}

protected:
    bool Accepts(const std::optional<BoardSettings>& value) const override { return value->IsSupported(); }
};
