/*
 * Builds the shared look of the menu screens from plain scene objects under the canvas it is
 * given, and keeps no state of its own. One function stretches a gradient image over the canvas;
 * the other places a row of tiles and a title. Their places come from the constants here, so two
 * canvases of the same size get the same layout.
 */
#include "app/Branding.hpp"

#include "app/BlockTile.hpp"
#include "app/UiParts.hpp"
#include "board/DisplayBlockHelper.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

#include <string>

namespace app::branding {
namespace {

constexpr engine::Color kBackdropTop{40 / 255.0f, 47 / 255.0f, 84 / 255.0f, 1};

constexpr float kTileEdge = 96;
constexpr float kTileGap = 18;
constexpr float kTilesFromTop = 300;
// Every other tile leans a little the other way, as if just dropped.
constexpr float kTileLean = 6;
constexpr int kTiles = 4;

constexpr float kTitleFromTop = 440;
constexpr float kTitleSize = 80;

} // namespace

void AddBackdrop(engine::SceneObject& canvas) {
    engine::SceneObject& backdrop = canvas.CreateChild("Backdrop");
    ui_parts::Stretched(backdrop);
    backdrop.AddComponent<engine::ui::Image>().SetSprite(
        ui_parts::VerticalGradient(kBackdropTop, kScreenColor));
}

void AddLogo(engine::SceneObject& canvas) {
    engine::SceneObject& tiles = canvas.CreateChild("Logo Blocks");
    // Four edges and the three gaps between them: 4 * 96 + 3 * 18 = 438.
    const float rowWidth = kTiles * kTileEdge + (kTiles - 1) * kTileGap;
    ui_parts::Centred(tiles, {rowWidth, kTileEdge}, kTilesFromTop);
    for (int power = 1; power <= kTiles; ++power) {
        engine::SceneObject& tile = tiles.CreateChild("Block " + std::to_string(power));
        auto& rect = tile.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetSizeDelta({kTileEdge, kTileEdge});
        // Measured from the row's left edge to the tile's centre, hence the half edge: 48, 162,
        // 276 and 390, so the last tile ends at 438, exactly the row's width.
        rect.SetAnchoredPosition({kTileEdge / 2 + static_cast<float>(power - 1) * (kTileEdge + kTileGap), 0});
        rect.SetLocalEulerAngles({0, 0, power % 2 == 0 ? kTileLean : -kTileLean});
        BlockTile::AddTo(tile, kTileEdge, nullptr).UpdateForValue(power);
    }

    engine::ui::Label& label = ui_parts::AddLabelAt(
        canvas, "Title", kTitleSize, {ui_parts::kCanvasReference.x, kTitleSize * 1.4f}, kTitleFromTop);
    label.SetBold(true);
    label.SetText("TALLY<color=#FFD54A>WORKS</color>");
}

} // namespace app::branding
