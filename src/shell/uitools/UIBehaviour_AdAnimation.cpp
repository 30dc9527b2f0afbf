/*
 * Shows and hides an animated frame as a bool variable changes. While enabled, Follow passes the
 * variable's value to Toggle, which fades the canvas group and starts or stops two routines. Pulse
 * scales the frame images and the middle area until it is stopped, while Blink colours the middle
 * area and ends by itself. The routines' handles are the shared state: Toggle and StopRoutines
 * change them and Running reads them.
 */
#include "shell/uitools/UIBehaviour_AdAnimation.hpp"

#include "engine/Callback.hpp"
#include "engine/Engine.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <utility>

namespace {

// The scales are absolute, so the image rests at the second one and the next pulse starts from
// there. A view without a rect is skipped.
void PulseOnce(engine::ui::Image& view, engine::Vector3 first, engine::Vector3 second, float step) {
    engine::ui::RectTransform* rect = view.Rect();
    if (rect == nullptr) {
        return;
    }
    engine::tween::Tweens::NewSequence()
        .Append(engine::tween::DOScale(*rect, first, step).SetEase(engine::tween::Ease::Linear))
        .Append(engine::tween::DOScale(*rect, second, step).SetEase(engine::tween::Ease::Linear))
        .SetLink(view);
}

} // namespace

UIBehaviour_AdAnimation::UIBehaviour_AdAnimation(std::vector<engine::ui::Image*> frameViews,
                                                 engine::ui::CanvasGroup& canvasGroup,
                                                 engine::ui::Image& middleAreaView, BoolVariable& trigger,
                                                 engine::Color redColor, engine::Color grayColor)
    : _frameViews(std::move(frameViews)), _canvasGroup(canvasGroup), _middleAreaView(middleAreaView),
      _trigger(trigger), _redColor(redColor), _grayColor(grayColor) {}

// A handle can outlive its routine, as Blink ends without clearing its own, so the scheduler is
// asked too.
bool UIBehaviour_AdAnimation::Running() const {
    const engine::Scheduler& scheduler = GetEngine().GetScheduler();
    return (_pulse && scheduler.IsRunning(*_pulse)) || (_blink && scheduler.IsRunning(*_blink));
}

void UIBehaviour_AdAnimation::OnEnable() {
    _trigger.Subscribe(engine::Bind<&UIBehaviour_AdAnimation::Follow>(this));
}

void UIBehaviour_AdAnimation::OnDisable() {
    _trigger.Unsubscribe(engine::Bind<&UIBehaviour_AdAnimation::Follow>(this));
}

void UIBehaviour_AdAnimation::Follow() {
    Toggle(_trigger.Value());
}

// The routines are stopped before the scale tweens are killed, so Pulse cannot start new ones
// afterwards. The fade targets the canvas group, not these rects, and is left to finish.
void UIBehaviour_AdAnimation::Toggle(bool on) {
    engine::tween::DOFade(_canvasGroup, on ? 1.0f : 0.0f, kFadeSeconds);
    // A second "on" while running restarts the routines instead of running two of each.
    StopRoutines();
    if (on) {
        _pulse = StartRoutine(Pulse());
        _blink = StartRoutine(Blink());
        return;
    }
    for (engine::ui::Image* view : _frameViews) {
        engine::tween::DOKill(*view->Rect());
    }
    engine::tween::DOKill(*_middleAreaView.Rect());
}

void UIBehaviour_AdAnimation::StopRoutines() {
    // The loop goes over pointers, so that reset empties the members and not copies of them.
    for (auto* handle : {&_pulse, &_blink}) {
        if (*handle) {
            StopRoutine(**handle);
            handle->reset();
        }
    }
}

engine::Routine UIBehaviour_AdAnimation::Pulse() {
    while (true) {
        for (engine::ui::Image* view : _frameViews) {
            // Frame images first grow wide and flat, then narrow and tall, by 5 percent each way.
            PulseOnce(*view, {1.05f, 0.95f, 1.0f}, {0.95f, 1.05f, 1.0f}, kStepSeconds);
        }
        PulseOnce(_middleAreaView, {0.95f, 0.95f, 1.0f}, {1.0f, 1.05f, 1.0f}, kStepSeconds);
        // PulseOnce returns at once, so this wait alone sets the time from one pulse to the next.
        co_await engine::WaitForSeconds{kPulseSeconds};
    }
}

// Each round is gray, then red, for equal times, so the area stays red after the last one while
// Pulse goes on.
engine::Routine UIBehaviour_AdAnimation::Blink() {
    for (int i = 0; i < kBlinks; ++i) {
        _middleAreaView.SetColor(_grayColor);
        co_await engine::WaitForSeconds{kBlinkSeconds};
        _middleAreaView.SetColor(_redColor);
        co_await engine::WaitForSeconds{kBlinkSeconds};
    }
}
