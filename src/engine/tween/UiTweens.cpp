/*
 * Builds ready-made tweens for UI parts. Each shortcut hands Tweens a getter and a setter that
 * capture the part by reference, then Bound attaches the part as target and link. The getter is
 * read when the tween starts, not here, so a change made before that shifts the starting value.
 * The link ends the tween before its lambdas would touch a destroyed part, so a new shortcut has
 * to go through Bound as well.
 */
#include "engine/tween/UiTweens.hpp"

#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::tween {
namespace {

// The target is the part's address as a Component, the same form DOKill compares. Keep both
// conversions alike, as a pointer to a derived class can differ from that to its base.
Tweener Bound(const Component& part, Tweener tween) {
    tween.SetTarget(&part).SetLink(part);
    return tween;
}

// The Euler angles the rects above `rect` add to its own.
Vector3 InheritedAngles(const ui::RectTransform& rect) {
    Vector3 sum;
    // Starts at the parent, as the caller handles the rect's own angles. Two rects above, turned
    // by z 30 and z 15, give z 45.
    for (const ui::RectTransform* parent = rect.ParentRect(); parent != nullptr;
         parent = parent->ParentRect()) {
        sum = sum + parent->LocalEulerAngles();
    }
    return sum;
}

} // namespace

Tweener DOAnchorPos(ui::RectTransform& rect, Vector2 endValue, float duration) {
    return Bound(rect, Tweens::To([&rect] { return rect.AnchoredPosition(); },
                                  [&rect](Vector2 v) { rect.SetAnchoredPosition(v); }, endValue, duration));
}

Tweener DOLocalMove(ui::RectTransform& rect, Vector3 endValue, float duration) {
    return Bound(rect, Tweens::To([&rect] { return rect.LocalPosition(); },
                                  [&rect](Vector3 v) { rect.SetLocalPosition(v); }, endValue, duration));
}

Tweener DOSizeDelta(ui::RectTransform& rect, Vector2 endValue, float duration) {
    return Bound(rect, Tweens::To([&rect] { return rect.SizeDelta(); },
                                  [&rect](Vector2 v) { rect.SetSizeDelta(v); }, endValue, duration));
}

Tweener DOScale(ui::RectTransform& rect, Vector3 endValue, float duration) {
    return Bound(rect, Tweens::To([&rect] { return rect.LocalScale(); },
                                  [&rect](Vector3 v) { rect.SetLocalScale(v); }, endValue, duration));
}

Tweener DOScale(ui::RectTransform& rect, float endValue, float duration) {
    return DOScale(rect, Vector3{endValue, endValue, endValue}, duration);
}

Tweener DOLocalRotate(ui::RectTransform& rect, Vector3 endAngles, float duration, RotateMode mode) {
    return Bound(rect, Tweens::Rotate([&rect] { return rect.LocalEulerAngles(); },
                                      [&rect](Vector3 v) { rect.SetLocalEulerAngles(v); }, endAngles,
                                      duration, mode));
}

// The setter undoes what the getter adds: with z 30 inherited, an end angle of z 90 is written as
// local z 60. The inherited sum is taken anew at each step, so the rect keeps to its canvas angles
// while a rect above it turns.
Tweener DORotate(ui::RectTransform& rect, Vector3 endAngles, float duration, RotateMode mode) {
    return Bound(rect,
                 Tweens::Rotate([&rect] { return rect.LocalEulerAngles() + InheritedAngles(rect); },
                                [&rect](Vector3 v) { rect.SetLocalEulerAngles(v - InheritedAngles(rect)); },
                                endAngles, duration, mode));
}

// The punch is added to the scale found at the start: from scale 1, a punch of 0.2 first swings to
// 1.2, and the tween ends back at 1.
Tweener DOPunchScale(ui::RectTransform& rect, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Bound(rect, Tweens::Punch([&rect] { return rect.LocalScale(); },
                                     [&rect](Vector3 v) { rect.SetLocalScale(v); }, punch, duration, vibrato,
                                     elasticity));
}

Tweener DOShakePosition(ui::RectTransform& rect, float duration, Vector3 strength, int vibrato,
                        float randomness, bool snapping, bool fadeOut) {
    return Bound(rect, Tweens::Shake([&rect] { return rect.LocalPosition(); },
                                     [&rect](Vector3 v) { rect.SetLocalPosition(v); }, duration, strength,
                                     vibrato, randomness, snapping, fadeOut));
}

Tweener DOLocalPath(ui::RectTransform& rect, std::vector<Vector3> waypoints, float duration) {
    return Bound(rect, Tweens::Path([&rect] { return rect.LocalPosition(); },
                                    [&rect](Vector3 v) { rect.SetLocalPosition(v); }, std::move(waypoints),
                                    duration));
}

Tweener DOPath(ui::RectTransform& rect, std::vector<Vector3> waypoints, float duration) {
    // Converts at the moment of writing, so a parent that moves during the tween is taken into
    // account. Without a parent the point is used as it stands, and z passes through in both
    // cases.
    auto toLocal = [&rect](Vector3 canvasPoint) {
        const ui::RectTransform* parent = rect.ParentRect();
        const Vector2 local =
            parent != nullptr ? parent->InverseTransformPoint(canvasPoint.XY()) : canvasPoint.XY();
        return Vector3{local.x, local.y, canvasPoint.z};
    };
    // The start has to be in the same space as the waypoints, so the getter gives canvas x and y,
    // with the local z that toLocal leaves alone. The setter copies toLocal because it outlives
    // this call.
    return Bound(rect, Tweens::Path(
                           [&rect] {
                               return Vector3{rect.Position().x, rect.Position().y, rect.LocalPosition().z};
                           },
                           [&rect, toLocal](Vector3 v) { rect.SetLocalPosition(toLocal(v)); },
                           std::move(waypoints), duration));
}

Tweener DOFade(ui::Graphic& graphic, float endAlpha, float duration) {
    return Bound(graphic, Tweens::To([&graphic] { return graphic.GetColor().a; },
                                     [&graphic](float a) {
                                         // The colour is read afresh at each step and just its
                                         // alpha replaced, so a tint set by other code during the
                                         // fade survives.
                                         Color c = graphic.GetColor();
                                         c.a = a;
                                         graphic.SetColor(c);
                                     },
                                     endAlpha, duration));
}

// This writes alpha as well, so it and a DOFade on the same graphic overwrite each other's alpha.
Tweener DOColor(ui::Graphic& graphic, Color endValue, float duration) {
    return Bound(graphic, Tweens::To([&graphic] { return graphic.GetColor(); },
                                     [&graphic](Color c) { graphic.SetColor(c); }, endValue, duration));
}

Tweener DOFade(ui::CanvasGroup& group, float endAlpha, float duration) {
    return Bound(group, Tweens::To([&group] { return group.Alpha(); },
                                   [&group](float a) { group.SetAlpha(a); }, endAlpha, duration));
}

int DOKill(const Component& part, bool complete) {
    return Tweens::Kill(&part, complete);
}

} // namespace engine::tween
