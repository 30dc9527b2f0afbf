#pragma once

#include <functional>
#include <utility>

namespace ActionExtensions {

// Callbacks are often left unset on purpose; calling one is then a no-op.
template <typename... Parameters, typename... Arguments>
void Fire(const std::function<void(Parameters...)>& callback, Arguments&&... arguments) {
    if (callback) {
        callback(std::forward<Arguments>(arguments)...);
    }
}

} // namespace ActionExtensions
