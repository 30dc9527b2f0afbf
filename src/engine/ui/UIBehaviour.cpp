/*
 * Updates the registered flag before telling the rect transform that its parts changed, so a
 * refresh sees the new state; without a rect transform only the flag changes.
 */
#include "engine/ui/UIBehaviour.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

RectTransform* UIBehaviour::Rect() const {
    return Owner().GetComponent<RectTransform>();
}

void UIBehaviour::Awake() {
    _registered = true;
    if (RectTransform* rect = Rect()) {
        rect->MarkPartsChanged();
    }
}

void UIBehaviour::OnDestroy() {
    _registered = false;
    if (RectTransform* rect = Rect()) {
        rect->MarkPartsChanged();
    }
}

} // namespace engine::ui
