#pragma once

#include "engine/WeakRef.hpp"
#include "engine/tween/Tween.hpp"
#include "shell/uitools/ImageElement.hpp"

class UIBehaviour;

// Darkens its image while a screen or popup is open: the one it is told, or else the
// nearest above it.
class UIMenuBehaviourFader : public ImageElement {
public:
    static constexpr float kFadeSeconds = 0.33f;

    explicit UIMenuBehaviourFader(UIBehaviour* overridenBehaviour = nullptr, float darkAlpha = 0.5f)
        : _darkAlpha(darkAlpha), _overrideBehaviour(overridenBehaviour != nullptr),
          _overridenBehaviour(overridenBehaviour) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UIBehaviour* Watched();
    void Opened();
    void Closed();

    float _darkAlpha;
    bool _overrideBehaviour;
    engine::WeakRef<UIBehaviour> _overridenBehaviour;
    engine::WeakRef<UIBehaviour> _behaviour;
    engine::tween::Tweener _tween;
};
