#pragma once

#include "framework/events/EventAsset.hpp"

#include <map>
#include <string>
#include <string_view>

// The events save groups save on, by the names designer data uses. The application's
// pause and quit are always there (StorageLifecycleRelay raises them); other features
// add their own, such as the end of a game.
class SaveEvents {
public:
    static constexpr std::string_view kApplicationPause = "ApplicationPause";
    static constexpr std::string_view kApplicationQuit = "ApplicationQuit";

    SaveEvents();
    SaveEvents(const SaveEvents&) = delete;
    SaveEvents& operator=(const SaveEvents&) = delete;

    SimpleEvent& ApplicationPause() { return _applicationPause; }
    SimpleEvent& ApplicationQuit() { return _applicationQuit; }

    // Throws std::invalid_argument for a name taken before.
    void Add(std::string name, SimpleEvent& event);
    // Null when no event has that name.
    SimpleEvent* Find(std::string_view name) const;

private:
    SimpleEvent _applicationPause;
    SimpleEvent _applicationQuit;
    std::map<std::string, SimpleEvent*, std::less<>> _byName;
};
