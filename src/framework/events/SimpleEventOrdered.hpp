#pragma once

#include "engine/Callback.hpp"

#include <map>
#include <utility>

// An event whose listeners run by ascending order number, and within one order number in
// the order they subscribed.
class SimpleEventOrdered {
public:
    using Handler = engine::Callback<void()>;

    void Subscribe(Handler callback, int order) { _listeners[order].Add(std::move(callback)); }
    void Unsubscribe(const Handler& callback, int order) {
        if (auto found = _listeners.find(order); found != _listeners.end()) {
            found->second.Remove(callback);
        }
    }
    // Runs over the listeners as they were when it began.
    void Invoke() const {
        const std::map<int, engine::Event<>> snapshot = _listeners;
        for (const auto& entry : snapshot) {
            entry.second.Invoke();
        }
    }

private:
    std::map<int, engine::Event<>> _listeners;
};
