#pragma once

#include "engine/Callback.hpp"
#include "engine/tween/Sequence.hpp"
#include "framework/animation/Anim_Base.hpp"
#include "framework/animation/AnimationStepBase.hpp"

#include <memory>
#include <vector>

// An animation described as a list of steps, built into one tween sequence each time it
// plays: steps add themselves in list order, then the loops are set and the start and
// complete event lists are hooked up. The sequence dies with the component.
class AnimationController : public Anim_Base {
public:
    void AddStep(std::unique_ptr<AnimationStepBase> step) { _animation.push_back(std::move(step)); }
    template <class Step, class... Arguments>
    Step& AddStep(Arguments&&... arguments) {
        auto step = std::make_unique<Step>(std::forward<Arguments>(arguments)...);
        Step& added = *step;
        _animation.push_back(std::move(step));
        return added;
    }
    // loops -1: endless.
    void SetLoops(int loops, engine::tween::LoopType loopType) {
        _loops = loops;
        _loopType = loopType;
    }
    engine::Event<>& OnStart() { return _onStart; }
    engine::Event<>& OnComplete() { return _onComplete; }

    // Any parameters do: each step carries its own.
    bool CheckParameter(const Param_Base* /*parameters*/) const override { return true; }
    // Builds and starts a new sequence; one still running is killed first, so two never
    // fight over the same targets.
    engine::tween::Tween Play(const Param_Base* parameters = nullptr) override;
    // Each step's animation back to its start.
    void ResetAnimation(const Param_Base* parameters) override;
    void SimplePlay(const Param_Base* parameters) override { Play(parameters); }

    // Resumes a paused sequence; nothing without one.
    void PlayButton();
    // Back to the start, then to the end at once: end values applied, completion told.
    void Stop();
    // To the end from where it is.
    void StopAtCurrentPosition();
    void Pause();
    bool IsPlaying() const { return _sequence.IsPlaying(); }
    // The position within one loop; 0 without a sequence.
    float time() const;
    // Pauses a playing sequence and moves it there.
    void SetTime(float position);

    const engine::tween::Sequence& sequence() const { return _sequence; }

private:
    int _loops = 1;
    engine::tween::LoopType _loopType = engine::tween::LoopType::Restart;
    engine::Event<> _onStart;
    engine::Event<> _onComplete;
    std::vector<std::unique_ptr<AnimationStepBase>> _animation;
    engine::tween::Sequence _sequence;
};
