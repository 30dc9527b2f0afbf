/*
 * Post appends under the lock; Drain swaps the pending list out and runs it unlocked, so an action
 * may itself post without deadlock.
 */
#include "engine/MainThreadQueue.hpp"

#include "engine/Log.hpp"

#include <exception>
#include <string>

namespace engine {

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    {
        std::lock_guard lock(_mutex);
        _running.swap(_pending);
    }
    for (auto& action : _running) {
        try {
            if (action) {
                action();
            }
        } catch (...) {
            LogMessage(LogSeverity::Error, DescribeCurrentException("main-thread action failed"));
        }
    }
    // Leaves an empty list for the next swap to hand to Post.
    _running.clear();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(_mutex);
    return _pending.empty();
}

} // namespace engine
