#pragma once

#include "engine/WeakRef.hpp"
#include "engine/tween/Tween.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

namespace engine::ui {
class Image;
}

// Darkens behind a screen's content while the screen is active: the first image below it
// fades in with the screen's transition and catches touches, and fades out and stops
// catching them when the screen goes.
class UIBehaviour_Fader : public UIBehaviour_Component {
public:
    // The fade's length without a screen above it.
    static constexpr float kDefaultDuration = 0.33f;

    explicit UIBehaviour_Fader(float fadeValue_ = 0.5f) : fadeValue(fadeValue_) {}

    void Activated() override;
    void Deactivated() override;

    float fadeValue;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::ui::Image* Img();
    float Duration();

    engine::WeakRef<engine::ui::Image> _img;
    engine::tween::Tweener _fadeTween;
};
