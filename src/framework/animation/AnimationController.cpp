/*
 * Builds a fresh tween sequence from the step list on each Play and keeps its handle for the
 * pause, stop and seek calls. The loops and event hooks are set after the steps have added
 * themselves.
 */
#include "framework/animation/AnimationController.hpp"

#include "engine/tween/Tweens.hpp"
#include "framework/animation/Anim_BaseTarget.hpp"

#include <cmath>

engine::tween::Tween AnimationController::Play(const Param_Base* /*parameters*/) {
    _sequence.Kill();
    engine::tween::Sequence sequence = engine::tween::Tweens::NewSequence();
    sequence.SetTarget(this).SetLink(*this);
    for (const std::unique_ptr<AnimationStepBase>& step : _animation) {
        step->Play(sequence);
    }
    sequence.SetLoops(_loops, _loopType).OnStart([this] { _onStart.Invoke(); }).OnComplete([this] {
        _onComplete.Invoke();
    });
    _sequence = sequence;
    return sequence;
}

// Delay and callback steps have no target and are passed over. Steps run in list order, so when
// two write the same property of a target, the later one decides.
void AnimationController::ResetAnimation(const Param_Base* /*parameters*/) {
    for (const std::unique_ptr<AnimationStepBase>& step : _animation) {
        if (const auto* add = dynamic_cast<const AddAnimationStep*>(step.get())) {
            add->animation->ResetAnimation(add->baseParameters);
        } else if (const auto* insert = dynamic_cast<const InsertAnimationStep*>(step.get())) {
            insert->animation->ResetAnimation(insert->baseParameters);
        }
    }
}

void AnimationController::PlayButton() {
    if (_sequence.IsActive()) {
        _sequence.Play();
    }
}

void AnimationController::Stop() {
    if (_sequence.IsActive()) {
        _sequence.Goto(0.0f);
        _sequence.Kill(true);
    }
    _sequence = {};
}

void AnimationController::StopAtCurrentPosition() {
    _sequence.Kill(true);
}

void AnimationController::Pause() {
    _sequence.Pause();
}

float AnimationController::time() const {
    const float duration = _sequence.Duration(false);
    // With a loop of 2 seconds, 5 seconds elapsed gives 1, and exactly 2 gives 0. The duration
    // test keeps std::fmod from dividing by zero.
    return _sequence.IsActive() && duration > 0.0f ? std::fmod(_sequence.Elapsed(true), duration) : 0.0f;
}

void AnimationController::SetTime(float position) {
    if (_sequence.IsPlaying()) {
        _sequence.Pause();
    }
    _sequence.Goto(position);
}
