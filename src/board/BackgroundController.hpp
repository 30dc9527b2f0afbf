#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/tween/Tween.hpp"

#include <string>

class StringEvent;

namespace engine::ui {
class Image;
}

namespace Kestrion::Tallyworks::Board {

// Tints the game screen's background while the power-up screen is open: "CLOSE" fades
// back to the default colour, any other state towards the power-up colour.
class BackgroundController : public engine::Component {
public:
    static constexpr const char* kClose = "CLOSE";

    struct Parts {
        engine::ui::Image* image = nullptr;
        engine::Color defaultColor = engine::Color::White();
        engine::Color usePowerUpColor = engine::Color::White();
        StringEvent* onPowerUpScreenStateChangedEvent = nullptr;
        float animationDuration = 0.3f;
    };

    explicit BackgroundController(Parts parts) : _parts(parts) {}

    void OnPowerUpScreenStateChanged(std::string state);

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void SetTint(float value);

    Parts _parts;
    engine::tween::Tweener _tweener;
    float _tint = 0.0f;
};

} // namespace Kestrion::Tallyworks::Board
