#pragma once

#include "engine/Math.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine::ui {

// A layer of UI. A root canvas (one with no rect transform above it) fills the screen
// and scales the reference resolution to the screen: by default it matches the width,
// so every portrait phone sees the full 1080 reference units across and taller screens
// get more room vertically. A nested canvas draws with its parent unless it overrides
// sorting, in which case it is a layer of its own at its sorting order. Layers draw in
// sorting order, ties in hierarchy order; ray casts see them the other way round and
// reach only canvases with an enabled GraphicRaycaster.
class Canvas : public UIBehaviour {
public:
    enum class ScreenMatchMode {
        MatchWidthOrHeight, // blends width (0) and height (1) matching in log space
        Expand,             // the whole reference area stays visible
        Shrink,             // the reference area covers the screen
    };

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool on) { _overrideSorting = on; }

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    ScreenMatchMode GetScreenMatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { _matchMode = mode; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = match; }

    // Screen pixels per reference unit under the current screen size.
    float ScaleFactor() const;
    static float DefaultScaleFactor();
    static float ScaleFactorFor(Vector2 reference, ScreenMatchMode mode, float match);

    static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

private:
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    Vector2 _referenceResolution = kReferenceResolution;
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0.0f;
};

// Lets the pointer reach a canvas's graphics; switching it off makes the canvas
// untouchable while it still draws.
class GraphicRaycaster : public UIBehaviour {};

} // namespace engine::ui
