/*
 * Both public calls end in FadeTo with their own alpha and touch flag, and since it replaces the
 * running tween, one fade at most is pending.
 */
#include "shell/uitools/UI_CustomFader.hpp"

#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Image.hpp"

#include <utility>

void UI_CustomFader::Activate(std::function<void()> onComplete) {
    FadeTo(_activatedAlpha, true, std::move(onComplete));
}

void UI_CustomFader::Deactivate(std::function<void()> onComplete) {
    FadeTo(_deactivatedAlpha, false, std::move(onComplete));
}

void UI_CustomFader::FadeTo(float alpha, bool catchTouches, std::function<void()> onComplete) {
    // A fade that takes over leaves the earlier one's ending undone.
    _tween.Kill();
    _tween = engine::tween::DOFade(_target, alpha, _duration)
                 .OnComplete([this, catchTouches, done = std::move(onComplete)] {
                     // The caller's callback runs first, so it still sees the old raycast setting;
                     // an empty one is skipped.
                     if (done) {
                         done();
                     }
                     if (_toggleRaycasts) {
                         _target.SetRaycastTarget(catchTouches);
                     }
                 });
}
