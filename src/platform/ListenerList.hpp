#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Callbacks registered under an id. Raising calls the listeners registered when it
// starts; a listener removed during a raise is not called afterwards, one added during a
// raise is first called by the next raise.
template <typename... Args>
class ListenerList {
public:
    using Id = std::uint64_t;

    Id Add(std::function<void(Args...)> listener) {
        _listeners.push_back(
            {++_lastId, std::make_shared<std::function<void(Args...)>>(std::move(listener))});
        return _lastId;
    }

    void Remove(Id id) {
        std::erase_if(_listeners, [id](const Entry& entry) {
            if (entry.id != id) {
                return false;
            }
            *entry.removed = true;
            return true;
        });
    }

    void Raise(Args... args) const {
        const auto snapshot = _listeners;
        for (const auto& entry : snapshot) {
            if (!*entry.removed) {
                (*entry.listener)(args...);
            }
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<std::function<void(Args...)>> listener;
        std::shared_ptr<bool> removed = std::make_shared<bool>(false);
    };

    Id _lastId = 0;
    std::vector<Entry> _listeners;
};

} // namespace platform
