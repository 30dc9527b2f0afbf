#pragma once

#include "engine/tween/Sequence.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

#include <optional>

class BoolEvent;
class SimpleEvent;
class Vector3ActionActionFloatEvent;

namespace engine::ui {
class Canvas;
class CanvasGroup;
} // namespace engine::ui

namespace Kestrion::Tallyworks::UI {

// The coin counter's part in a currency fly-in: when a fly-in that asked for it starts,
// the counter comes up over the screen and brightens from its resting alpha; when it
// ends, it dims back and returns to its place.
class AnimateCoinAmountHelper : public UIBehaviour_Component {
public:
    struct Parts {
        engine::ui::Canvas& canvas;
        engine::ui::CanvasGroup& canvasGroup;
        Vector3ActionActionFloatEvent& coinAnimationEvent;
        SimpleEvent& animationFinishEvent;
        BoolEvent& shouldRunAnimationEvent;
        float startAlpha = 0;
        float animationDuration = 0;
    };

    explicit AnimateCoinAmountHelper(Parts parts);

    void Activated() override;
    void Deactivated() override;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    void OnShouldRunAnimation(bool run);
    void OnCoinAnimation(engine::Vector3 at, std::function<void()> onArrive,
                         std::function<void(float)> onProgress);
    void OnAnimationFinish();

    Parts _parts;
    engine::tween::Sequence _sequence;
    std::optional<bool> _runAnimations;
};

} // namespace Kestrion::Tallyworks::UI
