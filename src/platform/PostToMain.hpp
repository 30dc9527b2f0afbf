#pragma once

#include <functional>

namespace platform {

// Hands a piece of work to the main thread. The engine's main-loop queue implements it;
// it must be callable from any thread and must not run the work inside the call.
using PostToMain = std::function<void(std::function<void()>)>;

} // namespace platform
