#pragma once

#include "engine/Math.hpp"
#include "shell/uitools/SafeAreaFitter.hpp"

// In portrait, keeps its rect between the safe area's top and bottom (its sides as they
// were); on a landscape screen it goes back to the anchors and size it woke with.
class SafeAreaHandler : public SafeAreaFitter {
public:
    using SafeAreaFitter::SafeAreaFitter;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Vector2 _startAnchorMin;
    engine::Vector2 _startAnchorMax;
    engine::Vector2 _startSizeDelta;
};
