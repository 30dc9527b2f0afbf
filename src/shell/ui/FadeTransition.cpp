/*
 * Shows and hides content by fading the alpha of a canvas group and moving the content between its
 * resting place and a spot far aside. The animated pair hands its tween to the behaviour, while
 * the instant pair sets position and alpha directly. Without a canvas group the content is still
 * placed or moved, except on an animated close, which then does nothing.
 */
#include "shell/ui/FadeTransition.hpp"

#include "engine/WeakRef.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/ui/UIBehaviour.hpp"

FadeTransition::FadeTransition(float duration_) : TransitionBase(duration_) {
    areComponentsRequired = true;
    // The fades fetch the group through the behaviour's map of required components; without this
    // entry they would get null and skip the tween.
    requiredComponents.push_back(ComponentType::Of<engine::ui::CanvasGroup>("CanvasGroup"));
}

void FadeTransition::Activate(UIBehaviour& behaviour) {
    // A finished close leaves the content far aside, so it has to come back before the fade can be
    // seen.
    if (engine::ui::RectTransform* content = behaviour.ContentRect()) {
        PlaceAtOrigin(*content);
    }
    if (auto* group = behaviour.GetRequiredComponent<engine::ui::CanvasGroup>()) {
        behaviour.SetTransitionTween(
            engine::tween::DOFade(*group, 1.0f, duration).SetEase(engine::tween::Ease::Linear));
    }
}

void FadeTransition::Deactivate(UIBehaviour& behaviour) {
    auto* group = behaviour.GetRequiredComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) {
        return;
    }
    // The tween lives with the canvas group; the content may go first.
    const engine::WeakRef<engine::ui::RectTransform> content(behaviour.ContentRect());
    behaviour.SetTransitionTween(engine::tween::DOFade(*group, 0.0f, duration)
                                     .SetEase(engine::tween::Ease::Linear)
                                     .OnComplete([content] {
                                         // Moving only once the fade has ended keeps the content
                                         // in view while it fades.
                                         if (engine::ui::RectTransform* rect = content.Get()) {
                                             MoveAside(*rect);
                                         }
                                     }));
}

void FadeTransition::InstantShow(UIBehaviour& behaviour) {
    if (engine::ui::RectTransform* content = behaviour.ContentRect()) {
        PlaceAtOrigin(*content);
    }
    if (auto* group = behaviour.GetRequiredComponent<engine::ui::CanvasGroup>()) {
        group->SetAlpha(1.0f);
    }
}

void FadeTransition::InstantHide(UIBehaviour& behaviour) {
    if (engine::ui::RectTransform* content = behaviour.ContentRect()) {
        MoveAside(*content);
    }
    if (auto* group = behaviour.GetRequiredComponent<engine::ui::CanvasGroup>()) {
        group->SetAlpha(1.0f);
    }
}
