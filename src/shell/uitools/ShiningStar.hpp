#pragma once

#include "engine/Math.hpp"
#include "engine/Routine.hpp"
#include "engine/Scheduler.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/tween/Tween.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

#include <optional>
#include <vector>

// A twinkle on a screen: while the screen is active, again and again, a star of a random
// sprite appears at a random spot near its place, spinning, fades in, shines a while and
// fades out. Each range gives a value drawn between its x and y.
class ShiningStar : public UIBehaviour_Component {
public:
    struct Ranges {
        engine::Vector2 startDelay{0.0f, 1.0f};
        engine::Vector2 fadeInDuration{0.3f, 0.5f};
        engine::Vector2 shineDuration{0.5f, 1.0f};
        engine::Vector2 fadeOutDuration{0.3f, 0.5f};
        engine::Vector2 rotateSpeed{30.0f, 90.0f};
        engine::Vector2 pixelsRange{-40.0f, 40.0f};
    };

    ShiningStar(std::vector<engine::render::SpritePtr> sprites, Ranges ranges)
        : _sprites(std::move(sprites)), _ranges(ranges) {}

    void Activated() override;
    void Deactivated() override;

protected:
    void Awake() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::Routine Shine();
    float Draw(engine::Vector2 range);

    std::vector<engine::render::SpritePtr> _sprites;
    Ranges _ranges;
    std::optional<engine::RoutineHandle> _routine;
    engine::tween::Tweener _tween;
    engine::Vector2 _initialPosition;
};
