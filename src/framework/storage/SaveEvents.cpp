/*
 * Maps names to events it does not own, apart from the two built-in ones, so an added event must
 * outlive this registry.
 */
#include "framework/storage/SaveEvents.hpp"

#include <stdexcept>

SaveEvents::SaveEvents() {
    Add(std::string(kApplicationPause), _applicationPause);
    Add(std::string(kApplicationQuit), _applicationQuit);
}

void SaveEvents::Add(std::string name, SimpleEvent& event) {
    // The name is copied, not moved, because the message below still needs it.
    if (!_byName.emplace(name, &event).second) {
        throw std::invalid_argument("[SaveEvents] - two save events are named " + name);
    }
}

SimpleEvent* SaveEvents::Find(std::string_view name) const {
    const auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : found->second;
}
