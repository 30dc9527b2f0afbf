/*
 * Shows whether one UI state is the current one by swapping a sprite and, if a move target is
 * given, its material, height and scale. The UI system's state event drives it while the component
 * is enabled, and `_currentActive` remembers the side last shown.
 */
#include "shell/uitools/UIStateBasedSpriteSwapper.hpp"

#include "engine/Callback.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/ui/UIStateBase.hpp"
#include "shell/ui/UISystem.hpp"

#include <utility>

UIStateBasedSpriteSwapper::UIStateBasedSpriteSwapper(UIStateBase& activeState,
                                                     engine::render::SpritePtr activeSprite,
                                                     engine::render::SpritePtr inactiveSprite, Motion motion)
    : _activeState(activeState), _activeSprite(std::move(activeSprite)),
      _inactiveSprite(std::move(inactiveSprite)), _motion(motion) {}

void UIStateBasedSpriteSwapper::OnEnable() {
    if (UISystem* system = _activeState.System()) {
        system->onStateChanged().Add(engine::Bind<&UIStateBasedSpriteSwapper::OnStateChanged>(this));
    }
}

void UIStateBasedSpriteSwapper::OnDisable() {
    if (UISystem* system = _activeState.System()) {
        system->onStateChanged().Remove(engine::Bind<&UIStateBasedSpriteSwapper::OnStateChanged>(this));
    }
}

// The popup flag plays no part: a reported state other than the watched one counts as inactive.
void UIStateBasedSpriteSwapper::OnStateChanged(UIStateBase* state, bool /*isPopup*/) {
    const bool active = state == &_activeState;
    // Going from the watched state to a second and then a third swaps once, at the second; the
    // third finds nothing to change.
    if (active == _currentActive) {
        return;
    }
    SetImage(active ? _activeSprite : _inactiveSprite);
    if (engine::ui::RectTransform* target = _motion.moveTarget) {
        auto* image = target->Owner().GetComponent<engine::ui::Image>();
        if (_motion.material && image != nullptr) {
            // The material marks the inactive look, so the active side passes null to take it off.
            image->SetMaterial(active ? nullptr : _motion.material);
        }
        if (_motion.usePosition) {
            // Starting from the present position keeps x and z as they are, and only y is moved.
            engine::Vector3 position = target->LocalPosition();
            position.y = active ? _motion.activePosition : _motion.inactivePosition;
            engine::tween::DOLocalMove(*target, position, _motion.time);
        }
        if (_motion.useScale) {
            engine::tween::DOScale(*target, active ? _motion.activeScale : _motion.inactiveScale,
                                   _motion.time);
        }
    }
    _currentActive = active;
}
