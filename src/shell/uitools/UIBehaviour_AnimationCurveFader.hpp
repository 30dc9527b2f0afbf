#pragma once

#include "engine/WeakRef.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Tween.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

namespace engine::ui {
class Image;
}

// A fader whose fade in and out follow curves: it starts from clear each time its screen
// becomes active, catches touches while shown, and tells whether it is moving.
class UIBehaviour_AnimationCurveFader : public UIBehaviour_Component {
public:
    UIBehaviour_AnimationCurveFader(engine::tween::AnimationCurve fadeCurve,
                                    engine::tween::AnimationCurve unfadeCurve)
        : _fadeCurve(std::move(fadeCurve)), _unfadeCurve(std::move(unfadeCurve)) {}

    void Activated() override;
    void Deactivated() override;
    bool IsAnimating() const { return _isAnimating; }

    float _fade = 1.0f;
    float _fadeDuration = 0.3f;
    float _unfadeDuration = 0.3f;

protected:
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::ui::Image* Img();

    engine::tween::AnimationCurve _fadeCurve;
    engine::tween::AnimationCurve _unfadeCurve;
    engine::WeakRef<engine::ui::Image> _img;
    engine::tween::Tweener _tween;
    bool _isAnimating = false;
};
