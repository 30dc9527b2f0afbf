#pragma once

#include <functional>

// The shop's starter-pack panel as its buy buttons see it.
class IStarterPackPanel {
public:
    virtual ~IStarterPackPanel() = default;
    // Redraws the panel after a purchase, animated or at once; `onComplete` (may be empty)
    // runs when it has finished, at once when nothing animates.
    virtual void UpdatePanel(bool animate, std::function<void()> onComplete) = 0;
};
