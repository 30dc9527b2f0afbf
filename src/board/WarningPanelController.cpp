/*
 * Fades a text panel in and out. Showing fills the label, switches the container on, places it and
 * fades up; hiding fades down and only then switches the container off. Both first finish the fade
 * held in _sequence, so one fade at a time works on the canvas group.
 */
#include "board/WarningPanelController.hpp"

#include "engine/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/localization/LocalizationSystem.hpp"

#include <string>

namespace Kestrion::Tallyworks::Tutorial {

void WarningPanelController::ShowWarning(std::string_view key, engine::Vector3 position) {
    _status = true;
    if (_parts.text != nullptr) {
        _parts.text->SetText(_parts.localizationSystem != nullptr ? _parts.localizationSystem->Localize(key)
                                                                  : std::string(key));
    }
    if (_parts.canvasGroup != nullptr) {
        _parts.canvasGroup->SetAlpha(0.0f);
    }
    // A hide still fading ends here, container off included; only then may it turn on,
    // or the warning would stay invisible while counted as shown.
    _sequence.Kill(true);
    if (_parts.container != nullptr) {
        _parts.container->SetActive(true);
        const engine::ui::RectTransform* panel = engine::ui::RectTransform::Of(Owner());
        // Without a rect on the owner, position.y is used as it is. x stays 0, so only the height
        // follows the point: a local y of 120 with a yOffset of 40 puts the container at 160.
        const float y = panel != nullptr ? panel->InverseTransformPoint(position.XY()).y : position.y;
        if (engine::ui::RectTransform* container = engine::ui::RectTransform::Of(*_parts.container)) {
            container->SetLocalPosition({0.0f, y + _parts.yOffset, 0.0f});
        }
    }
    Fade(1.0f, false);
}

void WarningPanelController::HideWarning() {
    // Status() turns false at once, while the panel is still fading.
    _status = false;
    _sequence.Kill(true);
    Fade(0.0f, true);
}

void WarningPanelController::Fade(float alpha, bool hideAtEnd) {
    if (_parts.canvasGroup == nullptr) {
        return;
    }
    engine::tween::Tweener fade = engine::tween::DOFade(*_parts.canvasGroup, alpha, kFadeDuration);
    if (hideAtEnd) {
        fade.OnComplete([this] {
            if (_parts.container != nullptr) {
                _parts.container->SetActive(false);
            }
        });
    }
    // Kept so that the next show or hide can end it.
    _sequence = fade;
}

} // namespace Kestrion::Tallyworks::Tutorial
