/*
 * Works on a by-value copy, so the caller's vector stays unchanged.
 */
#pragma once

#include "engine/Math.hpp"

namespace Vector2Extensions {

constexpr engine::Vector2 SetY(engine::Vector2 v, float y) {
    v.y = y;
    return v;
}

} // namespace Vector2Extensions
