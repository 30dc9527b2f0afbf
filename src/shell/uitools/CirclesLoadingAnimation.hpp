#pragma once

#include "engine/Component.hpp"
#include "engine/tween/Sequence.hpp"

#include <vector>

namespace engine::ui {
class Image;
}

// A ring of dots that light up one after another without end: each dot's alpha falls
// from full to nothing once a turn, the next dot a step behind.
class CirclesLoadingAnimation : public engine::Component {
public:
    CirclesLoadingAnimation(float duration_, std::vector<engine::ui::Image*> circles_)
        : duration(duration_), circles(std::move(circles_)) {}

    void Play();
    void Pause();
    bool IsPlaying() const { return _sequence.IsPlaying(); }

    float duration;
    std::vector<engine::ui::Image*> circles;

protected:
    void Start() override;
    void OnDestroy() override { _sequence.Kill(); }
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Build();

    engine::tween::Sequence _sequence;
    bool _playWhenBuilt = false;
};
