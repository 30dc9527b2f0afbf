#pragma once

#include "engine/WeakRef.hpp"

#include <cstddef>
#include <vector>

// Components held without owning them: each visit skips the ones destroyed since they
// were collected, so a cached list never reaches a component that is gone.
template <class T>
class LiveComponents {
public:
    LiveComponents() = default;
    explicit LiveComponents(const std::vector<T*>& components) {
        for (T* component : components) {
            Add(component);
        }
    }

    void Add(T* component) {
        if (component != nullptr) {
            _entries.emplace_back(component);
        }
    }

    // Calls `visit(component, index)` on each live one; the index is the place in the
    // collection, so it stays the same when an earlier one is gone.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (T* component = _entries[i].Get()) {
                visit(*component, i);
            }
        }
    }

    void SetEnabled(bool enabled) const {
        ForEach([enabled](T& component, std::size_t) { component.SetEnabled(enabled); });
    }

private:
    std::vector<engine::WeakRef<T>> _entries;
};
