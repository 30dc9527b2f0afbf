#pragma once

#include "engine/Math.hpp"

namespace engine::ui {

class RectTransform;

// Runs content size fitters and layout groups over a subtree, parents first, so that
// sizes and positions can be read right after a change instead of after the next frame.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // The size a layout group would give `rect`, in reference units.
    static Vector2 PreferredSize(const RectTransform& rect);
};

} // namespace engine::ui
