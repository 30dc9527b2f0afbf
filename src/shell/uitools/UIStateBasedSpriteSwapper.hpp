#pragma once

#include "engine/render/DrawList.hpp"
#include "shell/uitools/ImageElement.hpp"

#include <memory>

class UIStateBase;
namespace engine::ui {
class Material;
class RectTransform;
} // namespace engine::ui

// A tab's look that follows the UI state: its image shows the active sprite while its
// state is current, and its move target may rise and grow (tweened) with it. With a
// material, the move target's image is drawn plain while active and with the material
// (a dimmed tint, say) while not.
class UIStateBasedSpriteSwapper : public ImageElement {
public:
    struct Motion {
        engine::ui::RectTransform* moveTarget = nullptr;
        bool usePosition = false;
        float activePosition = 0.0f;
        float inactivePosition = 0.0f;
        bool useScale = false;
        float activeScale = 1.0f;
        float inactiveScale = 1.0f;
        float time = 0.2f;
        std::shared_ptr<engine::ui::Material> material;
    };

    UIStateBasedSpriteSwapper(UIStateBase& activeState, engine::render::SpritePtr activeSprite,
                              engine::render::SpritePtr inactiveSprite, Motion motion);

    bool CurrentActive() const { return _currentActive; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStateChanged(UIStateBase* state, bool isPopup);

    UIStateBase& _activeState;
    engine::render::SpritePtr _activeSprite;
    engine::render::SpritePtr _inactiveSprite;
    Motion _motion;
    bool _currentActive = false;
};
