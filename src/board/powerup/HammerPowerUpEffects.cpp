/*
 * Places the hammer blow over a block and activates it, keeping the callback until the clip ends.
 * PlayAnimation returns without finishing the animation; OnAnimationFinish later raises the finish
 * event and runs the kept callback.
 */
#include "board/powerup/HammerPowerUpEffects.hpp"

#include "engine/SceneObject.hpp"
#include "engine/fx/Animator.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Kestrion::Tallyworks::Board::PowerUp {

void HammerPowerUpEffects::PlayAnimation(engine::Vector2 position, std::function<void()> callback) {
    OnAnimationFinishCallback = std::move(callback);
    if (_animator != nullptr) {
        engine::SceneObject& blow = _animator->Owner();
        if (auto* rect = blow.GetComponent<engine::ui::RectTransform>()) {
            // The block's position is in canvas space; the blow hangs in its own parent.
            const engine::ui::RectTransform* parent =
                blow.Parent() != nullptr ? blow.Parent()->GetComponent<engine::ui::RectTransform>() : nullptr;
            // Without a parent rect the canvas position is used unchanged.
            const engine::Vector2 local =
                parent != nullptr ? parent->InverseTransformPoint(position) : position;
            rect->SetLocalPosition({local.x, local.y, 0.0f});
        }
        // The position is set first, so the blow does not appear at its previous place.
        blow.SetActive(true);
    }
    RaiseAnimationStart();
}

void HammerPowerUpEffects::OnAnimationFinish() {
    CallAnimationFinish();
}

} // namespace Kestrion::Tallyworks::Board::PowerUp
