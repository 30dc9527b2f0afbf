#pragma once

#include "engine/Math.hpp"

#include <cmath>

namespace engine::ui {

// A 2D affine map p' = M p + t, with M's columns (a, b) and (c, d). Rect transforms
// chain these from the canvas down, so nested scales and rotations reach children.
struct Affine2 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static Affine2 TranslateRotateScale(Vector2 t, float degrees, Vector2 s) {
        const float radians = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    friend Affine2 operator*(const Affine2& m, const Affine2& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }

    // A collapsed map (a zero scale) has no inverse; it sends everything to its origin.
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        if (det == 0.0f) {
            return {0, 0, 0, 0, 0, 0};
        }
        const float ia = d / det;
        const float ib = -b / det;
        const float ic = -c / det;
        const float id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    float RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
};

} // namespace engine::ui
