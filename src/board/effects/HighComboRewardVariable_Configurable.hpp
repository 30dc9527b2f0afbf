#pragma once

#include "board/effects/HighComboRewardVariable.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"

namespace Kestrion::Tallyworks::Board {

// The combo settings as remote configuration gives them, under the variable's own key. An
// unreadable remote record keeps the default, so the combos always have settings to read.
class HighComboRewardVariable_Configurable : public Variable_Configurable<HighComboRewardVariable> {
public:
    using Variable_Configurable::Variable_Configurable;
};

} // namespace Kestrion::Tallyworks::Board
