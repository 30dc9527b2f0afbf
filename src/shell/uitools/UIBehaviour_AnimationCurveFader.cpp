/*
 * Fades an image found below the owner in and out along two curves. Both directions share `_tween`
 * and `_isAnimating`: each kills the tween before it, raises the flag and lets completion lower
 * it, while disabling the component ends both at once.
 */
#include "shell/uitools/UIBehaviour_AnimationCurveFader.hpp"

#include "engine/SceneObject.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Image.hpp"

engine::ui::Image* UIBehaviour_AnimationCurveFader::Img() {
    if (!_img.IsSet()) {
        _img = Owner().GetComponentInChildren<engine::ui::Image>(true);
    }
    return _img.Get();
}

void UIBehaviour_AnimationCurveFader::Activated() {
    UIBehaviour_Component::Activated();
    engine::ui::Image* image = Img();
    if (image == nullptr) {
        return;
    }
    _tween.Kill();
    _isAnimating = true;
    engine::Color color = image->GetColor();
    // Alpha is zeroed first, so a fade in that cuts off a fade out at 0.4 still starts from clear.
    color.a = 0.0f;
    image->SetColor(color);
    _tween = engine::tween::DOFade(*image, _fade, _fadeDuration).SetEase(_fadeCurve).OnComplete([this] {
        _isAnimating = false;
    });
    image->SetRaycastTarget(true);
}

void UIBehaviour_AnimationCurveFader::Deactivated() {
    UIBehaviour_Component::Deactivated();
    engine::ui::Image* image = Img();
    if (image == nullptr) {
        return;
    }
    _tween.Kill();
    _isAnimating = true;
    _tween = engine::tween::DOFade(*image, 0.0f, _unfadeDuration).SetEase(_unfadeCurve).OnComplete([this] {
        _isAnimating = false;
    });
    image->SetRaycastTarget(false);
}

void UIBehaviour_AnimationCurveFader::OnDisable() {
    _tween.Kill();
    _isAnimating = false;
}
