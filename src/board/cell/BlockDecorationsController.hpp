#pragma once

#include "engine/Math.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/tween/Sequence.hpp"

#include <functional>

class AnimationController;

namespace engine {
class SceneObject;
}
namespace engine::ui {
class CanvasGroup;
class Gradient;
class Image;
class Label;
} // namespace engine::ui
namespace Kestrion::Tallyworks::Board::Effects {
class BlockParticlesController;
}

namespace Kestrion::Tallyworks::Board::Cell {

// The look of one block view: number, colours, gradient, fades, the highest-block crown
// and the race decoration. Missing parts are skipped, so a bare view works headless.
class BlockDecorationsController {
public:
    using Action = std::function<void()>;

    static constexpr float kFadeDuration = 0.15f;
    static constexpr float kRaceDecorationDuration = 0.3f;

    struct Parts {
        engine::ui::CanvasGroup* canvasGroup = nullptr;
        engine::ui::Label* valueText = nullptr;
        engine::ui::Image* backgroundImage = nullptr;
        engine::ui::Gradient* backgroundGradient = nullptr;
        engine::SceneObject* crownContainer = nullptr;
        ::AnimationController* sparkleAnimationController = nullptr;
        Effects::BlockParticlesController* blockParticleController = nullptr;
        float gradientPower = 0.25f;
        engine::render::SpritePtr infinitySprite;
        engine::SceneObject* epicRaceDecoration = nullptr;
    };

    // Fully visible, race decoration hidden.
    void Init(Parts parts);

    void UpdateForValue(int powerOfTwo);
    void ExplodeAndDisappear(Action onCompletion);
    void Disappear(Action onCompletion);
    void Appear(float delay, Action onCompletion);

    void ShowHighestValueDelayed(float delay);
    void HideHighestValue();

    void SetEpicRaceDecorationStatus(bool status);
    void ShowEpicRaceDecorationWithDelay(float delay);
    void ShowEpicRaceDecoration();
    engine::Vector2 GetEpicRaceDecorationPosition() const;
    bool EpicRaceDecorationActive() const;

    // The base colour last given to the gradient.
    engine::Color Color() const { return _color; }
    // The block's background colour, which its connector and explosion take.
    engine::Color BlockColor() const { return _blockColor; }
    bool HasHighestValue() const { return _hasHighestValue; }

private:
    void Fade(float alpha, float delay, Action onCompletion);
    void ShowHighestValue();
    engine::tween::Sequence After(float delay, Action action) const;

    engine::Color _color = engine::Color::White();
    Parts _parts;
    engine::tween::Sequence _sequence;
    engine::tween::Sequence _crownShow;
    engine::Color _blockColor = engine::Color::White();
    bool _hasHighestValue = false;
};

} // namespace Kestrion::Tallyworks::Board::Cell
