#pragma once

#include "engine/Math.hpp"
#include "engine/tween/RotationTween.hpp"
#include "engine/tween/Tween.hpp"

#include <vector>

namespace engine {
class Component;
}

namespace engine::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
} // namespace engine::ui

// Shortcuts that tween a UI part. Each targets the part (Tweens::Kill(&part) and
// DOKill(part) find it) and is linked to it: it dies silently when the part goes.
namespace engine::tween {

Tweener DOAnchorPos(ui::RectTransform& rect, Vector2 endValue, float duration);
Tweener DOLocalMove(ui::RectTransform& rect, Vector3 endValue, float duration);
Tweener DOSizeDelta(ui::RectTransform& rect, Vector2 endValue, float duration);
Tweener DOScale(ui::RectTransform& rect, Vector3 endValue, float duration);
Tweener DOScale(ui::RectTransform& rect, float endValue, float duration);
// Local Euler angles in degrees.
Tweener DOLocalRotate(ui::RectTransform& rect, Vector3 endAngles, float duration,
                      RotateMode mode = RotateMode::Fast);
// Angles on the canvas: the rect's own plus those of the rects above it.
Tweener DORotate(ui::RectTransform& rect, Vector3 endAngles, float duration,
                 RotateMode mode = RotateMode::Fast);
Tweener DOPunchScale(ui::RectTransform& rect, Vector3 punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
// Shakes the local position in the plane; strength per axis.
Tweener DOShakePosition(ui::RectTransform& rect, float duration, Vector3 strength, int vibrato = 10,
                        float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
// Straight segments through waypoints in the parent's space, at constant speed.
Tweener DOLocalPath(ui::RectTransform& rect, std::vector<Vector3> waypoints, float duration);
// The same with waypoints in canvas space.
Tweener DOPath(ui::RectTransform& rect, std::vector<Vector3> waypoints, float duration);

// Alpha and colour of an image or a label.
Tweener DOFade(ui::Graphic& graphic, float endAlpha, float duration);
Tweener DOColor(ui::Graphic& graphic, Color endValue, float duration);
Tweener DOFade(ui::CanvasGroup& group, float endAlpha, float duration);

// Kills the tweens that target the part; returns how many.
int DOKill(const Component& part, bool complete = false);

} // namespace engine::tween
