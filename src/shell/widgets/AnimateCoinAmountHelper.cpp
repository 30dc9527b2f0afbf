/*
 * Fades a canvas group in and out around a coin animation, driven by three events. The bool event
 * arms a run, the coin event turns on override sorting and fades from startAlpha to 1, and the
 * finish event fades back and then turns the override off. Both fades share _sequence, so each
 * handler kills what is there before storing its own.
 */
#include "shell/widgets/AnimateCoinAmountHelper.hpp"

#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "framework/events/EventAsset.hpp"

namespace Kestrion::Tallyworks::UI {

AnimateCoinAmountHelper::AnimateCoinAmountHelper(Parts parts) : _parts(parts) {}

void AnimateCoinAmountHelper::Activated() {
    UIBehaviour_Component::Activated();
    _parts.shouldRunAnimationEvent.Subscribe(
        engine::Bind<&AnimateCoinAmountHelper::OnShouldRunAnimation>(this));
    _parts.coinAnimationEvent.Subscribe(engine::Bind<&AnimateCoinAmountHelper::OnCoinAnimation>(this));
    _parts.animationFinishEvent.Subscribe(engine::Bind<&AnimateCoinAmountHelper::OnAnimationFinish>(this));
}

void AnimateCoinAmountHelper::Deactivated() {
    UIBehaviour_Component::Deactivated();
    _parts.shouldRunAnimationEvent.Unsubscribe(
        engine::Bind<&AnimateCoinAmountHelper::OnShouldRunAnimation>(this));
    _parts.coinAnimationEvent.Unsubscribe(engine::Bind<&AnimateCoinAmountHelper::OnCoinAnimation>(this));
    _parts.animationFinishEvent.Unsubscribe(engine::Bind<&AnimateCoinAmountHelper::OnAnimationFinish>(this));
}

void AnimateCoinAmountHelper::OnShouldRunAnimation(bool run) {
    _runAnimations = run;
}

void AnimateCoinAmountHelper::OnCoinAnimation(engine::Vector3 /*at*/, std::function<void()> /*onArrive*/,
                                              std::function<void(float)> /*onProgress*/) {
    // An empty optional and a stored false both differ from true, so the event is ignored unless
    // the last flag received was true.
    if (_runAnimations != true) {
        return;
    }
    _parts.canvas.SetOverrideSorting(true);
    _parts.canvasGroup.SetAlpha(_parts.startAlpha);
    _sequence.Kill();
    _sequence = engine::tween::Tweens::NewSequence().Append(
        engine::tween::DOFade(_parts.canvasGroup, 1, _parts.animationDuration));
}

void AnimateCoinAmountHelper::OnAnimationFinish() {
    if (_runAnimations != true) {
        return;
    }
    // One true flag covers one run: a second finish event stops at the check above, and the next
    // coin event needs a new true.
    _runAnimations.reset();
    // The callback captures these two pointers and not this, so the canvas and the group must
    // outlive the sequence.
    engine::ui::Canvas* canvas = &_parts.canvas;
    engine::ui::CanvasGroup* group = &_parts.canvasGroup;
    _sequence.Kill();
    _sequence =
        engine::tween::Tweens::NewSequence()
            .Append(engine::tween::DOFade(_parts.canvasGroup, _parts.startAlpha, _parts.animationDuration))
            .AppendCallback([canvas, group] {
                // The fade ends at startAlpha, so alpha is put back to 1 in the same step that
                // gives up the sorting override.
                group->SetAlpha(1);
                canvas->SetOverrideSorting(false);
            });
}

} // namespace Kestrion::Tallyworks::UI
