/*
 * Follows the UI system's state changes while enabled and fades one canvas group to 0 or back to
 * 1. _shouldReactivate joins the two directions: it is set only when this controller starts a
 * fade-out, so a group that was already at 0 for another reason is not brought back.
 */
#include "shell/widgets/CanvasGroupOpacityController.hpp"

#include "engine/tween/UiTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "shell/ui/UISystem.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::UI {

CanvasGroupOpacityController::CanvasGroupOpacityController(
    engine::ui::CanvasGroup& canvasGroup, UISystem& uiSystem,
    std::vector<UIStateBase*> disableCanvasGroupForUIStates)
    : _canvasGroup(canvasGroup), _uiSystem(uiSystem),
      _disableCanvasGroupForUIStates(std::move(disableCanvasGroupForUIStates)) {}

void CanvasGroupOpacityController::OnEnable() {
    _uiSystem.onStateChanged().Add(engine::Bind<&CanvasGroupOpacityController::OnStateChanged>(this));
}

void CanvasGroupOpacityController::OnDisable() {
    _uiSystem.onStateChanged().Remove(engine::Bind<&CanvasGroupOpacityController::OnStateChanged>(this));
    _shouldReactivate = false;
}

void CanvasGroupOpacityController::OnStateChanged(UIStateBase* state, bool /*isPopup*/) {
    if (std::ranges::find(_disableCanvasGroupForUIStates, state) != _disableCanvasGroupForUIStates.end()) {
        // At 0 there is nothing to fade. _shouldReactivate keeps its value, so going from one
        // listed state to another after the fade has ended still allows the later fade-in.
        if (_canvasGroup.Alpha() == 0.0f) {
            return;
        }
        // Stops a fade still under way, so that two tweens do not write the same alpha.
        _tweener.Kill();
        _tweener = engine::tween::DOFade(_canvasGroup, 0, kFadeDuration);
        _interactibleStatus = _canvasGroup.Interactable();
        _canvasGroup.SetInteractable(false);
        _shouldReactivate = true;
        return;
    }
    if (_shouldReactivate) {
        _tweener.Kill();
        _tweener = engine::tween::DOFade(_canvasGroup, 1, kFadeDuration);
        _canvasGroup.SetInteractable(_interactibleStatus);
        _shouldReactivate = false;
    }
}

} // namespace Kestrion::Tallyworks::UI
