#pragma once

#include "engine/Component.hpp"

// A part of a screen that plays its own little show when the screen's content appears
// and goes: the screen tells each one its place among them, so that they can stagger.
class UIAnimatable : public engine::Component {
public:
    // `duration` is the screen's transition time.
    virtual void Open(int index, float duration) = 0;
    virtual void Close(int index) = 0;
};
