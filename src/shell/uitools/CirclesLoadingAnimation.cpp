/*
 * Builds one endless sequence in which a tween per dot fades its alpha, all joined so that they
 * run side by side. Start builds it; Play and Pause also record the wish in a flag, so a Play that
 * comes before Start still takes effect.
 */
#include "shell/uitools/CirclesLoadingAnimation.hpp"

#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"

#include <memory>

void CirclesLoadingAnimation::Start() {
    Build();
}

void CirclesLoadingAnimation::Build() {
    // Keeps `front()` and the division by the count below from meeting an empty list.
    if (circles.empty()) {
        return;
    }
    _sequence = engine::tween::Tweens::NewSequence();
    const engine::Color base = circles.front()->GetColor();
    const auto count = static_cast<float>(circles.size());
    for (std::size_t i = 0; i < circles.size(); ++i) {
        engine::ui::Image* circle = circles[i];
        // With four dots, the second has offset 0.25 and runs from 1.25 down to 0.25. Its alpha
        // falls from 0.25 to 0, jumps to 1 and falls back to 0.25, so the restart does not show.
        const float offset = static_cast<float>(i) / count;
        // Shared by the getter and the setter, which outlive this loop pass.
        auto value = std::make_shared<float>(offset + 1.0f);
        _sequence.Join(engine::tween::Tweens::To([value] { return *value; },
                                                 [value, circle, base](float v) {
                                                     *value = v;
                                                     engine::Color color = base;
                                                     color.a = v > 1.0f ? v - 1.0f : v;
                                                     circle->SetColor(color);
                                                 },
                                                 offset, duration)
                           .SetEase(engine::tween::Ease::Linear));
    }
    _sequence.SetLoops(-1, engine::tween::LoopType::Restart).SetLink(*this);
    if (!_playWhenBuilt) {
        _sequence.Pause();
    }
}

void CirclesLoadingAnimation::Play() {
    _playWhenBuilt = true;
    _sequence.Play();
}

void CirclesLoadingAnimation::Pause() {
    _playWhenBuilt = false;
    _sequence.Pause();
}
