#pragma once

namespace engine {
class Scene;
}
class UI_Highlighter;
class UI_IngameLoading;

namespace app {

struct OverlayAssets;

// Sorting orders: over every screen and popup, under the save notice.
inline constexpr int kHighlighterSortingOrder = 800;
inline constexpr int kIngameLoadingSortingOrder = 900;

struct OverlayViews {
    UI_Highlighter& highlighter;
    UI_IngameLoading& ingameLoading;
};

// The highlighter and the in-game loading overlay, each on a canvas of its own, kept
// across scene loads and answering the requests of `assets`.
OverlayViews AddOverlays(engine::Scene& scene, OverlayAssets& assets);

} // namespace app
