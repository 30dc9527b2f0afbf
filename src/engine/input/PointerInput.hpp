#pragma once

#include "engine/Math.hpp"

#include <vector>

namespace engine::input {

// Raw single-touch input of one frame, in screen pixels of the render target (y down).
// The window or a replay script pushes; the UI event system consumes in the input phase.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Vector2 screenPosition;
};

class PointerInput {
public:
    void Push(PointerEvent event) { _pending.push_back(event); }
    void PushBackKey() { ++_backPresses; }

    bool HasPending() const { return !_pending.empty() || _backPresses > 0; }

    // Takes what arrived since the last call.
    std::vector<PointerEvent> TakeEvents() {
        std::vector<PointerEvent> events;
        events.swap(_pending);
        return events;
    }
    int TakeBackPresses() {
        const int presses = _backPresses;
        _backPresses = 0;
        return presses;
    }

private:
    std::vector<PointerEvent> _pending;
    int _backPresses = 0;
};

} // namespace engine::input
