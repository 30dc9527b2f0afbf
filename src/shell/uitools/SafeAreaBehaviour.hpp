#pragma once

#include "shell/uitools/SafeAreaFitter.hpp"

// Keeps its rect's anchors on the safe area: fitted when enabled (once the service has
// started) and again at every change the service tells of, such as a banner coming or going.
class SafeAreaBehaviour : public SafeAreaFitter {
public:
    explicit SafeAreaBehaviour(SafeAreaSystem& system) : SafeAreaFitter(system), safeAreaSystem(system) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit() { FitAnchorsToSafeArea(); }

    SafeAreaSystem& safeAreaSystem;
};
