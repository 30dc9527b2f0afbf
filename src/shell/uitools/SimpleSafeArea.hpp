#pragma once

#include "shell/uitools/SafeAreaFitter.hpp"

// Pulls its rect's top edge below the unsafe top strip and its bottom edge above the
// unsafe bottom strip, once, when it starts; reversed, it pushes them out by as much.
class SimpleSafeArea : public SafeAreaFitter {
public:
    explicit SimpleSafeArea(const SafeAreaSystem& safeAreaSystem, bool reversed_ = false, bool setTop = true,
                            bool setBottom = true)
        : SafeAreaFitter(safeAreaSystem), reversed(reversed_), _setTop(setTop), _setBottom(setBottom) {}

    bool reversed;

protected:
    void Start() override;

private:
    bool _setTop;
    bool _setBottom;
};
