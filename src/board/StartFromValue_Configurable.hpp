#pragma once

#include "board/StartFromValueList.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"

namespace Kestrion::Tallyworks::Board {

// The start-from offer as remote configuration gives it, under the variable's own key. A
// remote option that would pay the player for taking it (a negative price) or charge for
// no start block at all (a power below 1) keeps the default, like unreadable text.
class StartFromValue_Configurable : public Variable_Configurable<StartFromValueVariable> {
public:
    using Variable_Configurable::Variable_Configurable;

protected:
    bool Accepts(const std::optional<StartFromValueList>& value) const override;
};

} // namespace Kestrion::Tallyworks::Board
