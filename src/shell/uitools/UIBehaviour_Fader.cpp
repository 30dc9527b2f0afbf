/*
 * Fades an image below the owner to `fadeValue` on activation and to zero on deactivation. Both
 * directions share one tween, so each kills the other's before starting from whatever alpha the
 * image has.
 */
#include "shell/uitools/UIBehaviour_Fader.hpp"

#include "engine/SceneObject.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Image.hpp"
#include "shell/ui/UIBehaviour.hpp"

engine::ui::Image* UIBehaviour_Fader::Img() {
    if (!_img.IsSet()) {
        _img = Owner().GetComponentInChildren<engine::ui::Image>(true);
    }
    return _img.Get();
}

float UIBehaviour_Fader::Duration() {
    const UIBehaviour* screen = Behaviour();
    return screen != nullptr ? screen->TransitionDuration() : kDefaultDuration;
}

void UIBehaviour_Fader::Activated() {
    UIBehaviour_Component::Activated();
    engine::ui::Image* image = Img();
    if (image == nullptr) {
        return;
    }
    _fadeTween.Kill();
    _fadeTween = engine::tween::DOFade(*image, fadeValue, Duration()).SetEase(engine::tween::Ease::Linear);
    image->SetRaycastTarget(true);
    // A fade out that ran to its end left the image disabled, so it has to be enabled again.
    image->SetEnabled(true);
}

void UIBehaviour_Fader::Deactivated() {
    UIBehaviour_Component::Deactivated();
    engine::ui::Image* image = Img();
    if (image == nullptr) {
        return;
    }
    _fadeTween.Kill();
    _fadeTween = engine::tween::DOFade(*image, 0.0f, Duration())
                     .SetEase(engine::tween::Ease::Linear)
                     .OnComplete([image] { image->SetEnabled(false); });
    // Touches pass through at once, although the image stays enabled until the fade ends.
    image->SetRaycastTarget(false);
}
