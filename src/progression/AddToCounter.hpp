#pragma once

#include "framework/variables/TypedVariables.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Kestrion::Tallyworks::Utils {

// Writes counter + amount through the variable (marked for saving, listeners told next
// frame). The sum stops at the ends of int: a count kept since install must never wrap
// round to a negative number.
inline void AddToCounter(IntVariable& counter, int amount) {
    const std::int64_t sum = std::int64_t{counter.Value()} + amount;
    counter.SetValue(static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

} // namespace Kestrion::Tallyworks::Utils
