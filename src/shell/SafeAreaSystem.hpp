#pragma once

#include "engine/Math.hpp"
#include "engine/Screen.hpp"

// The rectangle of the screen in which UI may be laid out, in screen pixels from the
// bottom-left. For now it is the device's safe area (clear of notches and rounded
// corners); the service that also keeps a shown banner out of it comes later, behind
// this same call.
class SafeAreaSystem {
public:
    engine::Rect GetSafeArea() const { return engine::Screen::GetSafeArea(); }
};
