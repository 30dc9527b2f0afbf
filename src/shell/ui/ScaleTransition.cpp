/*
 * Grows content to full size to show it and shrinks it to zero to hide it, parking it far aside
 * afterwards. The instant and the animated close leave the same scale and sideways position, so
 * either kind of open can follow.
 */
#include "shell/ui/ScaleTransition.hpp"

#include "engine/tween/UiTweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/ui/UIBehaviour.hpp"

void ScaleTransition::Activate(UIBehaviour& behaviour) {
    if (engine::ui::RectTransform* content = behaviour.ContentRect()) {
        // Hidden content sits far aside, so without this step it would grow out of sight.
        PlaceAtOrigin(*content);
        behaviour.SetTransitionTween(
            engine::tween::DOScale(*content, 1.0f, duration).SetEase(engine::tween::Ease::OutBack));
    }
}

void ScaleTransition::Deactivate(UIBehaviour& behaviour) {
    if (engine::ui::RectTransform* content = behaviour.ContentRect()) {
        // The tween dies with the content, so the content is there when it completes.
        behaviour.SetTransitionTween(engine::tween::DOScale(*content, 0.0f, duration)
                                         .SetEase(engine::tween::Ease::InBack)
                                         .OnComplete([content] { MoveAside(*content); }));
    }
}

void ScaleTransition::InstantShow(UIBehaviour& behaviour) {
    if (engine::ui::RectTransform* content = behaviour.ContentRect()) {
        PlaceAtOrigin(*content);
        // A completed close leaves the scale at 0, so placing the content alone would not make it
        // visible.
        content->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void ScaleTransition::InstantHide(UIBehaviour& behaviour) {
    if (engine::ui::RectTransform* content = behaviour.ContentRect()) {
        MoveAside(*content);
        content->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
}
