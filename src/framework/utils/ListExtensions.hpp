/*
 * Appends an item only when a linear search finds no equal one.
 */
#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

namespace ListExtensions {

// T is deduced from the list alone, so the item may convert to it.
template <typename T>
void AddUnique(std::vector<T>& list, const std::type_identity_t<T>& item) {
    if (std::ranges::find(list, item) == list.end()) {
        list.push_back(item);
    }
}

} // namespace ListExtensions
