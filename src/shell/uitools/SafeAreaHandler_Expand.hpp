#pragma once

#include "engine/Math.hpp"
#include "shell/uitools/SafeAreaFitter.hpp"

// In portrait, grows its rect's height by the unsafe strip (the bottom one when there is
// one, else the whole height the safe area leaves), plus an offset; on a landscape screen
// it goes back to the size it woke with.
class SafeAreaHandler_Expand : public SafeAreaFitter {
public:
    SafeAreaHandler_Expand(const SafeAreaSystem& safeAreaSystem, float sizeOffset)
        : SafeAreaFitter(safeAreaSystem), _sizeOffset(sizeOffset) {}

protected:
    void Awake() override;
    void OnEnable() override;

private:
    float _sizeOffset;
    engine::Vector2 _startSizeDelta;
};
