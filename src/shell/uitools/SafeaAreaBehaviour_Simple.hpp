#pragma once

#include "shell/uitools/SafeAreaFitter.hpp"

// Covers the safe area with its anchors once, when it starts.
class SafeaAreaBehaviour_Simple : public SafeAreaFitter {
public:
    using SafeAreaFitter::SafeAreaFitter;

protected:
    void Start() override { FitAnchorsToSafeArea(); }
};
