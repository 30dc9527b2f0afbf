#pragma once

#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "progression/LevelProgressSettings.hpp"

// The level table as remote configuration gives it, under the variable's own key. A remote
// table the experience rules cannot play by keeps the default, like unreadable text: one
// without rows, or with a row whose requirement is not one of the known kinds. Either
// would hold every player's level where it is until the remote value is mended.
class LevelProgressSettings_Configurable : public Variable_Configurable<LevelProgressVariable> {
public:
    using Variable_Configurable::Variable_Configurable;

protected:
    bool Accepts(const std::optional<LevelProgressSettings>& value) const override;
};
