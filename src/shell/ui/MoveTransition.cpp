/*
 * Hides content by sliding it along one axis to a point outside the behaviour's rectangle, and
 * shows it by bringing it back. The animated and the instant hide both take their target from
 * InactivePoint, so they end at the same spot for the same rectangle. A behaviour without content
 * is left alone.
 */
#include "shell/ui/MoveTransition.hpp"

#include "engine/SceneObject.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/ui/UIBehaviour.hpp"

namespace {

// How far beyond the behaviour's rectangle the content waits.
constexpr float kMargin = 100.0f;

} // namespace

// With a rectangle 800 wide and 600 high, Top gives (0, 700, 0) and Left gives (-900, 0, 0).
engine::Vector3 MoveTransition::InactivePoint(const UIBehaviour& behaviour) const {
    const engine::ui::RectTransform* own = engine::ui::RectTransform::Of(behaviour.Owner());
    const engine::Rect rect = own != nullptr ? own->GetRect() : engine::Rect{};
    switch (direction) {
    case Direction::Top:
        return {0.0f, rect.height + kMargin, 0.0f};
    case Direction::Right:
        return {rect.width + kMargin, 0.0f, 0.0f};
    case Direction::Bottom:
        return {0.0f, -(rect.height + kMargin), 0.0f};
    case Direction::Left:
        return {-(rect.width + kMargin), 0.0f, 0.0f};
    }
    // Reached only when the direction holds a number outside the four enumerators, as a cast could
    // produce.
    return {};
}

void MoveTransition::Activate(UIBehaviour& behaviour) {
    if (engine::ui::RectTransform* content = behaviour.ContentRect()) {
        behaviour.SetTransitionTween(engine::tween::DOLocalMove(*content, {0.0f, 0.0f, 0.0f}, duration)
                                         .SetEase(engine::tween::Ease::Linear));
    }
}

void MoveTransition::Deactivate(UIBehaviour& behaviour) {
    if (engine::ui::RectTransform* content = behaviour.ContentRect()) {
        // The target is worked out once, when the close starts, so a resize during the slide does
        // not change it.
        behaviour.SetTransitionTween(engine::tween::DOLocalMove(*content, InactivePoint(behaviour), duration)
                                         .SetEase(engine::tween::Ease::Linear));
    }
}

void MoveTransition::InstantShow(UIBehaviour& behaviour) {
    if (engine::ui::RectTransform* content = behaviour.ContentRect()) {
        PlaceAtOrigin(*content);
    }
}

void MoveTransition::InstantHide(UIBehaviour& behaviour) {
    if (engine::ui::RectTransform* content = behaviour.ContentRect()) {
        content->SetLocalPosition(InactivePoint(behaviour));
    }
}
