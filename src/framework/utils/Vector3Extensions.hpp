/*
 * Replaces Z on a by-value copy; the other components carry over.
 */
#pragma once

#include "engine/Math.hpp"

namespace Vector3Extensions {

constexpr engine::Vector3 SetZ(engine::Vector3 v, float z) {
    v.z = z;
    return v;
}

} // namespace Vector3Extensions
