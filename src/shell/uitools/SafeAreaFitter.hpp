#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"

class SafeAreaSystem;
namespace engine::ui {
class RectTransform;
}

// What the safe-area fitters share: the safe area they fit to and the screen it lies on,
// both in pixels (their canvases cover the screen), and the rect of their own object.
class SafeAreaFitter : public engine::Component {
public:
    explicit SafeAreaFitter(const SafeAreaSystem& safeAreaSystem) : _safeAreaSystem(safeAreaSystem) {}

protected:
    unsigned Updates() const override { return kNoUpdates; }

    engine::Rect SafeArea() const;
    static float ScreenWidth();
    static float ScreenHeight();
    static bool Portrait() { return ScreenHeight() >= ScreenWidth(); }
    engine::ui::RectTransform* OwnRect() const;
    // The anchors that make a rect cover exactly the safe area.
    void FitAnchorsToSafeArea() const;

private:
    const SafeAreaSystem& _safeAreaSystem;
};
