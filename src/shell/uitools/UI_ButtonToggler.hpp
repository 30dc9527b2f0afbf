/*
 * Declares a component that does its work in event handlers: enabling and disabling it attach and
 * detach one handler per list.
 */
#pragma once

#include "engine/Component.hpp"
#include "framework/events/EventAsset.hpp"

#include <vector>

namespace engine::ui {
class Button;
}

// Locks and unlocks a button on events (while a reward flies in, say), while enabled.
class UI_ButtonToggler : public engine::Component {
public:
    UI_ButtonToggler(std::vector<SimpleEvent*> toggleOffEvents, std::vector<SimpleEvent*> toggleOnEvents,
                     engine::ui::Button& button)
        : _toggleOffEvents(std::move(toggleOffEvents)), _toggleOnEvents(std::move(toggleOnEvents)),
          _button(button) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void ToggleOff();
    void ToggleOn();

    // Borrowed pointers, dereferenced unchecked on enable and on disable, so none may be null and
    // each event must outlive the subscription.
    std::vector<SimpleEvent*> _toggleOffEvents;
    std::vector<SimpleEvent*> _toggleOnEvents;
    engine::ui::Button& _button;
};
