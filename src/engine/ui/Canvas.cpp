/*
 * Turns the current screen size into pixels per reference unit, reading the size afresh on each
 * call.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/Screen.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Canvas::ScaleFactor() const {
    return ScaleFactorFor(_referenceResolution, _matchMode, _match);
}

float Canvas::DefaultScaleFactor() {
    return ScaleFactorFor(kReferenceResolution, ScreenMatchMode::MatchWidthOrHeight, 0.0f);
}

float Canvas::ScaleFactorFor(Vector2 reference, ScreenMatchMode mode, float match) {
    const float byWidth = static_cast<float>(Screen::Width()) / reference.x;
    const float byHeight = static_cast<float>(Screen::Height()) / reference.y;
    switch (mode) {
    case ScreenMatchMode::Expand:
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float t = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean: if byWidth is 2, byHeight is 1 and match is 0.5,
    // the result is 2^0.5, about 1.41, not the linear 1.5.
    return std::exp2(std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
}

} // namespace engine::ui
