#include "app/MedalRoomView.hpp"

#include "app/GameRoot.hpp"
#include "app/MedalViews.hpp"
#include "app/ScreenParts.hpp"
#include "app/UiParts.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "progression/UI_MedalRoomPath.hpp"
#include "progression/UI_MedalRoomProgressView.hpp"
#include "progression/UI_MedalRoomScroll.hpp"
#include "progression/UI_MedalScrollItem.hpp"
#include "progression/UI_MedalView.hpp"
#include "shell/ui/UIBehaviour.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::UI::UI_MedalRoomPath;
using Kestrion::Tallyworks::UI::UI_MedalRoomProgressView;
using Kestrion::Tallyworks::UI::UI_MedalRoomScroll;
using Kestrion::Tallyworks::UI::UI_MedalScrollItem;
namespace ui = engine::ui;

// Over the main menu and the game screen, under every popup.
constexpr int kRoomSortingOrder = 2;

// A row holds four levels on a wave across the screen: left, middle, right, middle, then
// on to the next row's left. Each level is a step higher than the one before.
constexpr int kLevelsPerRow = 4;
constexpr std::array<float, kLevelsPerRow> kLevelX{140, 360, 580, 360};
constexpr float kLevelStep = 200;
constexpr float kRowPitch = kLevelStep * kLevelsPerRow;
// Enough rows to cover the view with a row to spare at either end while they recycle.
constexpr int kRows = 4;
// Every medal there is (five bases, six stars each, under four ribbons) and a few levels
// past the last, which keep showing it: the list stops once the last medal is in view.
constexpr int kTotalLevels = 128;
constexpr float kBottomMargin = 60;

constexpr float kMedalEdge = 136;
constexpr float kFlareEdge = 184;
constexpr float kProgressEdge = 112;
constexpr float kLevelLabelSize = 26;
constexpr float kLevelLabelFromCentre = 102;
constexpr engine::Vector2 kLabelPlateSize{150, 40};
constexpr engine::Color kLabelPlateColor{14 / 255.0f, 17 / 255.0f, 36 / 255.0f, 0.8f};
constexpr float kPathThickness = 30;
// The stretch of a segment hidden under the medal it starts from.
constexpr float kSegmentStart = 30;

constexpr engine::Color kTrackColor{20 / 255.0f, 24 / 255.0f, 48 / 255.0f, 0.85f};
constexpr engine::Color kFlareColor{ui_parts::kGold.r, ui_parts::kGold.g, ui_parts::kGold.b, 0.22f};
constexpr engine::Color kRingTrackColor{1, 1, 1, 0.12f};
constexpr engine::Color kLockedColor{30 / 255.0f, 36 / 255.0f, 70 / 255.0f, 1};
constexpr engine::Color kLockedLabelColor{0.75f, 0.78f, 0.9f, 1};

engine::render::SpritePtr Shape(engine::render::Sprite::Kind kind, float thickness = 0) {
    auto sprite = std::make_shared<engine::render::Sprite>();
    sprite->kind = kind;
    sprite->thickness = thickness;
    return sprite;
}

ui::RectTransform& PointRect(SceneObject& object, engine::Vector2 anchor, engine::Vector2 pivot,
                             engine::Vector2 position, engine::Vector2 size) {
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

ui::Image& AddShape(SceneObject& parent, std::string name, engine::Vector2 size,
                    engine::render::SpritePtr sprite, engine::Color color) {
    SceneObject& object = parent.CreateChild(std::move(name));
    PointRect(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto& image = object.AddComponent<ui::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// The two bars of a segment's L: along the bottom, and up the end it runs to.
void AddBars(SceneObject& parent, engine::Vector2 size, bool leftwards, engine::Color color) {
    const float end = leftwards ? 0.0f : 1.0f;
    for (const auto& [name, anchor, pivot, barSize] :
         {std::tuple{"Across", engine::Vector2{1 - end, 0}, engine::Vector2{1 - end, 0},
                     engine::Vector2{size.x, kPathThickness}},
          std::tuple{"Up", engine::Vector2{end, 0}, engine::Vector2{end, 0},
                     engine::Vector2{kPathThickness, size.y}}}) {
        SceneObject& bar = parent.CreateChild(name);
        PointRect(bar, anchor, pivot, {0, 0}, barSize);
        auto& image = bar.AddComponent<ui::Image>();
        image.SetColor(color);
        image.SetRaycastTarget(false);
    }
}

// The path from level `i` of a row to the next, a dim track under a gold fill that grows
// from the start: a clip over a full-size copy of the track.
UI_MedalRoomProgressView& AddSegment(SceneObject& row, int i) {
    const float fromX = kLevelX[static_cast<std::size_t>(i)];
    const float toX = kLevelX[static_cast<std::size_t>((i + 1) % kLevelsPerRow)];
    const bool leftwards = toX < fromX;
    const float fromY = kLevelStep * static_cast<float>(i) - kRowPitch / 2 + kLevelStep / 2;
    const engine::Vector2 size{std::abs(toX - fromX) + kSegmentStart + kPathThickness / 2,
                               kLevelStep + kPathThickness / 2};
    const engine::Vector2 pivot{leftwards ? 1.0f : 0.0f, 0.0f};
    const engine::Vector2 corner{fromX - 360 + (leftwards ? kSegmentStart : -kSegmentStart),
                                 fromY - kPathThickness / 2};

    SceneObject& track = row.CreateChild("Track");
    PointRect(track, {0.5f, 0.5f}, pivot, corner, size);
    AddBars(track, size, leftwards, kTrackColor);

    SceneObject& fill = row.CreateChild("Path Fill");
    auto& fillRect = PointRect(fill, {0.5f, 0.5f}, pivot, corner, size);
    fill.AddComponent<ui::Mask>();
    SceneObject& bars = fill.CreateChild("Bars");
    PointRect(bars, pivot, pivot, {0, 0}, size);
    AddBars(bars, size, leftwards, ui_parts::kGold);
    return fill.AddComponent<UI_MedalRoomProgressView>(&fillRect);
}

UI_MedalScrollItem& AddLevel(SceneObject& row, int i, GameRoot& root) {
    ProgressAssets& progress = root.Progress();
    SceneObject& item = row.CreateChild("Level " + std::to_string(i));
    PointRect(item, {0.5f, 0.5f}, {0.5f, 0.5f},
              {kLevelX[static_cast<std::size_t>(i)] - 360,
               kLevelStep * static_cast<float>(i) - kRowPitch / 2 + kLevelStep / 2},
              {kFlareEdge, kFlareEdge});
    SceneObject& flare = AddShape(item, "Flare", {kFlareEdge, kFlareEdge},
                                  Shape(engine::render::Sprite::Kind::Circle), kFlareColor)
                             .Owner();
    SceneObject& locked = item.CreateChild("Progress");
    PointRect(locked, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kProgressEdge, kProgressEdge});
    AddShape(locked, "Disc", {kProgressEdge, kProgressEdge}, Shape(engine::render::Sprite::Kind::Circle),
             kLockedColor);
    AddShape(locked, "Ring Track", {kProgressEdge, kProgressEdge},
             Shape(engine::render::Sprite::Kind::Ring, 0.16f), kRingTrackColor);
    ui::Image& ring = AddShape(locked, "Ring", {kProgressEdge, kProgressEdge},
                               Shape(engine::render::Sprite::Kind::Ring, 0.16f), ui_parts::kGold);
    ring.SetFillMethod(engine::render::FillMethod::Radial360);
    SceneObject& slot = item.CreateChild("Medal Slot");
    PointRect(slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kMedalEdge, kMedalEdge});
    Kestrion::Tallyworks::UI::UI_MedalView& medal = AddMedalView(slot, progress.medals);

    // On a plate, so that it reads where the path runs under it.
    SceneObject& plate = item.CreateChild("Label Plate");
    PointRect(plate, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -kLevelLabelFromCentre}, kLabelPlateSize);
    auto& plateImage = plate.AddComponent<ui::Image>();
    plateImage.SetSprite(ui_parts::RoundedRect(kLabelPlateSize.y / 2));
    plateImage.SetColor(kLabelPlateColor);
    plateImage.SetRaycastTarget(false);
    SceneObject& labelObject = item.CreateChild("Label");
    PointRect(labelObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -kLevelLabelFromCentre}, {kFlareEdge * 1.4f, 36});
    auto& label = labelObject.AddComponent<ui::Label>();
    label.SetFontSize(kLevelLabelSize);
    label.SetAlignment(engine::render::TextAlign::Center);
    label.SetBold(true);
    label.SetColor(kLockedLabelColor);
    label.SetRaycastTarget(false);
    return item.AddComponent<UI_MedalScrollItem>(
        UI_MedalScrollItem::Parts{.flareView = &flare,
                                  .medalView = &medal,
                                  .levelView = &label,
                                  .xpProgressView = &locked,
                                  .xpProgressFillView = &ring,
                                  .currentLevel = &progress.stats.currentLevel,
                                  .localizationSystem = root.Localization(),
                                  .xpManager = &progress.xpManager});
}

// Row k of the pool starts on line k - 1, so that the rows below the player's come into
// view as soon as the room opens scrolled up to it.
void AddRow(SceneObject& content, int k, GameRoot& root) {
    SceneObject& row = content.CreateChild("Row");
    PointRect(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kRowPitch * static_cast<float>(k - 1)},
              {ui_parts::kCanvasReference.x, kRowPitch});
    UI_MedalRoomPath::Parts parts{.currentLevel = &root.Progress().stats.currentLevel,
                                  .xpManager = &root.Progress().xpManager};
    for (int i = 0; i < kLevelsPerRow; ++i) {
        parts.progressViews.push_back(&AddSegment(row, i));
    }
    // The medals over the whole path.
    for (int i = 0; i < kLevelsPerRow; ++i) {
        parts.medals.push_back(&AddLevel(row, i, root));
    }
    row.AddComponent<UI_MedalRoomPath>(std::move(parts));
}

void AddList(SceneObject& content, GameRoot& root) {
    SceneObject& list = content.CreateChild("Medal List");
    auto& rect = ui_parts::Stretched(list);
    rect.SetOffsetMax({0, -kScreenHeaderHeight});
    // Takes the drags anywhere in the view.
    list.AddComponent<ui::Image>().SetColor({0, 0, 0, 0});
    list.AddComponent<ui::Mask>().SetShowMaskGraphic(false);
    auto& scroll = list.AddComponent<ui::ScrollRect>();
    scroll.SetMovementType(ui::ScrollRect::MovementType::Unrestricted);

    SceneObject& holder = list.CreateChild("Content");
    // One row high, so that the list's start is where it was built: the first line's
    // band just above the view's bottom edge (at the reference screen's height), the
    // first level's label clear of it.
    const float viewHeight = ui_parts::kCanvasReference.y - kScreenHeaderHeight;
    auto& contentRect =
        PointRect(holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, (kRowPitch - viewHeight) / 2 + kBottomMargin},
                  {ui_parts::kCanvasReference.x, kRowPitch});
    scroll.SetContent(&contentRect);
    for (int k = 0; k < kRows; ++k) {
        AddRow(holder, k, root);
    }
    auto& rows = list.AddComponent<UI_MedalRoomScroll>(&root.Progress().stats.currentLevel);
    rows.numberOfItemsPerLine = kLevelsPerRow;
    rows.totalNumberOfItems = kTotalLevels;
}

} // namespace

void BuildMedalRoom(engine::Scene& scene, GameRoot& root) {
    const ScreenParts screen = AddScreen(scene, "Medal Room", kRoomSortingOrder);
    SceneObject& canvas = screen.canvas;
    SceneObject& content = screen.content;
    AddList(content, root);
    AddScreenHeader(content, root, "medal_room");
    canvas.AddComponent<UIBehaviour>(ScreenSettings(root, root.Shell().medalRoom));
}

void OpenMedalRoom(GameRoot& root) {
    root.Shell().medalRoom.Activate();
}

} // namespace app
