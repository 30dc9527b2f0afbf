#pragma once

#include <algorithm>
#include <ranges>

namespace ArrayExtensions {

// Value equality (operator==), not identity.
template <std::ranges::input_range Range, typename Item>
bool Contains(const Range& array, const Item& item) {
    return std::ranges::find(array, item) != std::ranges::end(array);
}

} // namespace ArrayExtensions
