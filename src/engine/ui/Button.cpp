/*
 * Decides at the moment of the click whether a button reacts, so one locked after the press stays
 * silent.
 */
#include "engine/ui/Button.hpp"

#include "engine/ui/CanvasGroup.hpp"

namespace engine::ui {

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

void Button::OnPointerClick(PointerEventData& /*data*/) {
    if (IsInteractable()) {
        _onClick.Invoke();
    }
}

} // namespace engine::ui
