#include "engine/Context.hpp"

#include <atomic>

namespace engine {
namespace {
// The one process-wide pointer: everything else a run shares hangs off the context.
std::atomic<Context*> current{nullptr};
} // namespace

Context::Context() : _below(current.load()) {
    current.store(this);
}

Context::~Context() {
    for (;;) {
        std::shared_ptr<void> newest;
        {
            const std::lock_guard lock(_mutex);
            if (_slots.empty()) {
                break;
            }
            newest = std::move(_slots.back().second);
            _slots.pop_back();
        }
        newest.reset(); // outside the lock: the destructor may look other slots up
    }
    if (current.load() == this) {
        current.store(_below);
        return;
    }
    // Left while a later context still covers it (owners torn down out of order): that
    // one now rests on what this one covered.
    for (Context* above = current.load(); above != nullptr; above = above->_below) {
        if (above->_below == this) {
            above->_below = _below;
            return;
        }
    }
}

Context* Context::Current() {
    return current.load();
}

void* Context::FindHere(std::type_index type) const {
    const std::lock_guard lock(_mutex);
    for (const auto& [key, slot] : _slots) {
        if (key == type) {
            return slot.get();
        }
    }
    return nullptr;
}

void* Context::Insert(std::type_index type, std::shared_ptr<void> slot) {
    const std::lock_guard lock(_mutex);
    for (const auto& [key, existing] : _slots) {
        if (key == type) {
            return existing.get(); // made meanwhile by a constructor's own look-up
        }
    }
    void* raw = slot.get();
    _slots.emplace_back(type, std::move(slot));
    return raw;
}

bool Context::RemoveHere(std::type_index type) {
    std::shared_ptr<void> removed;
    {
        const std::lock_guard lock(_mutex);
        for (auto it = _slots.begin(); it != _slots.end(); ++it) {
            if (it->first == type) {
                removed = std::move(it->second);
                _slots.erase(it);
                break;
            }
        }
    }
    return removed != nullptr;
}

} // namespace engine
