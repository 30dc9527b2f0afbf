#pragma once

#include "engine/render/DrawList.hpp"
#include "shell/uitools/ImageElement.hpp"

class UIStateBase;
namespace engine::ui {
class RectTransform;
}

// A tab's look that follows the UI state: its image shows the active sprite while its
// state is current, and its move target may rise and grow (tweened) with it. The UI
// package's material swap has no counterpart: the engine draws no materials.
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
