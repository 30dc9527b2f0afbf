/*
 * Listens to a screen's open and close events while enabled and fades its image to match. Both
 * handlers share one tween, so reopening during a fade out turns it around from the current alpha.
 */
#include "shell/uitools/UIMenuBehaviourFader.hpp"

#include "engine/Callback.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Image.hpp"
#include "shell/ui/UIBehaviour.hpp"

UIBehaviour* UIMenuBehaviourFader::Watched() {
    if (!_behaviour.IsSet()) {
        // The flag decides, not the reference: if the screen it was given has gone, the nearest
        // one above is not taken in its place.
        _behaviour =
            _overrideBehaviour ? _overridenBehaviour.Get() : Owner().GetComponentInParent<UIBehaviour>();
    }
    return _behaviour.Get();
}

void UIMenuBehaviourFader::OnEnable() {
    if (UIBehaviour* behaviour = Watched()) {
        behaviour->onOpen().Add(engine::Bind<&UIMenuBehaviourFader::Opened>(this));
        behaviour->onClose().Add(engine::Bind<&UIMenuBehaviourFader::Closed>(this));
    }
}

void UIMenuBehaviourFader::OnDisable() {
    if (UIBehaviour* behaviour = Watched()) {
        behaviour->onOpen().Remove(engine::Bind<&UIMenuBehaviourFader::Opened>(this));
        behaviour->onClose().Remove(engine::Bind<&UIMenuBehaviourFader::Closed>(this));
    }
}

void UIMenuBehaviourFader::Opened() {
    engine::ui::Image* image = ThisImage();
    if (image == nullptr) {
        return;
    }
    image->SetRaycastTarget(true);
    _tween.Kill();
    _tween = engine::tween::DOFade(*image, _darkAlpha, kFadeSeconds);
}

void UIMenuBehaviourFader::Closed() {
    engine::ui::Image* image = ThisImage();
    if (image == nullptr) {
        return;
    }
    _tween.Kill();
    _tween = engine::tween::DOFade(*image, 0.0f, kFadeSeconds).OnComplete([image] {
        // Touches are still caught during the fade out and let through only when it completes.
        image->SetRaycastTarget(false);
    });
}
