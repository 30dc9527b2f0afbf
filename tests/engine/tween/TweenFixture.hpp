#pragma once

#include "engine/tween/Tweens.hpp"
#include "support/EngineFixture.hpp"

#include <string>

namespace tweentest {

// An engine past its first frame (which always has a zero delta), with plain values to
// tween and a log of callbacks.
class TweenFixture : public testsupport::EngineFixture {
protected:
    using Tweens = engine::tween::Tweens;

    TweenFixture() { Step(); }

    // A linear tween of `value` to `end`.
    engine::tween::Tweener Linear(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(engine::tween::Ease::Linear);
    }

    // A callback that appends `name` to the log.
    engine::tween::TweenCallback Note(std::string name) {
        return [this, name = std::move(name)] { log += name + ";"; };
    }

    std::string log;
};

} // namespace tweentest
