#pragma once

#include "shell/uitools/SafeAreaFitter.hpp"

// Covers the safe area with its anchors each time it is enabled.
class NotchHandler : public SafeAreaFitter {
public:
    using SafeAreaFitter::SafeAreaFitter;

protected:
    void OnEnable() override { FitAnchorsToSafeArea(); }
};
