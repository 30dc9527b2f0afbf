#pragma once

#include "engine/Component.hpp"
#include "engine/tween/Tween.hpp"

#include <functional>

namespace engine::ui {
class Image;
}

// A fader that others drive: Activate darkens its target and, once there, lets it catch
// touches; Deactivate clears it and stops it catching them.
class UI_CustomFader : public engine::Component {
public:
    explicit UI_CustomFader(engine::ui::Image& target) : _target(target) {}

    void Activate(std::function<void()> onComplete = {});
    void Deactivate(std::function<void()> onComplete = {});

    float _activatedAlpha = 0.5f;
    float _deactivatedAlpha = 0.0f;
    float _duration = 0.2f;
    bool _toggleRaycasts = true;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    void FadeTo(float alpha, bool catchTouches, std::function<void()> onComplete);

    engine::ui::Image& _target;
    engine::tween::Tweener _tween;
};
