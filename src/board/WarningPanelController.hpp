#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/tween/Tween.hpp"

#include <string_view>

class LocalizationSystem;

namespace engine {
class SceneObject;
}
namespace engine::ui {
class CanvasGroup;
class Label;
} // namespace engine::ui

namespace Kestrion::Tallyworks::Tutorial {

// A short localized hint shown above a block during the guided tutorial.
class WarningPanelController : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.3f;

    struct Parts {
        LocalizationSystem* localizationSystem = nullptr;
        engine::SceneObject* container = nullptr;
        engine::ui::CanvasGroup* canvasGroup = nullptr;
        engine::ui::Label* text = nullptr;
        float yOffset = 0.0f;
    };

    explicit WarningPanelController(Parts parts) : _parts(parts) {}

    // Shows the text of key above a point in canvas space.
    void ShowWarning(std::string_view key, engine::Vector3 position);
    void HideWarning();
    // Whether a warning is shown.
    bool Status() const { return _status; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Fade(float alpha, bool hideAtEnd);

    Parts _parts;
    engine::tween::Tween _sequence;
    bool _status = false;
};

} // namespace Kestrion::Tallyworks::Tutorial
