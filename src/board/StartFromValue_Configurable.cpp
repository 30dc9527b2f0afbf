/*
 * Checks an offer option by option; a single bad entry, such as power 0 or price -5, rejects the
 * whole list.
 */
#include "board/StartFromValue_Configurable.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::Board {

bool StartFromValue_Configurable::Accepts(const std::optional<StartFromValueList>& value) const {
    return std::ranges::all_of(value->Items, [](const StartFromValue& option) {
        return option.StartPowerOfTwo >= 1 && option.Price >= 0;
    });
}

} // namespace Kestrion::Tallyworks::Board
