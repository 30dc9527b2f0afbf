#include "platform/PlatformContext.hpp"

#include <atomic>

namespace platform {
namespace {
std::atomic<PlatformContext*> current{nullptr};
} // namespace

PlatformContext::PlatformContext() : _below(current.load()) {
    current.store(this);
}

PlatformContext::~PlatformContext() {
    if (current.load() == this) {
        current.store(_below);
        return;
    }
    // Left while a later one still covers it: that one now rests on what this one covered.
    for (PlatformContext* above = current.load(); above != nullptr; above = above->_below) {
        if (above->_below == this) {
            above->_below = _below;
            return;
        }
    }
}

PlatformContext* PlatformContext::Current() {
    return current.load();
}

} // namespace platform
