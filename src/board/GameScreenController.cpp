/*
 * Computes the board's cell size from the room the other screen parts leave, then places those
 * parts from the top edge down. Measurements in screen pixels are first divided by one scale
 * ratio, so the sums are in canvas units. The cell is the smaller of a width limit and a height
 * limit, and the height limit also gives up the space a banner lacks. CalculateAndApplyBounds
 * fills the shared fields in dependency order, and the private helpers and SizeNeededForBanner
 * read them, so its steps cannot be freely reordered.
 */
#include "board/GameScreenController.hpp"

#include "board/BoardReferencesKeeper.hpp"
#include "board/data/BoardSettingsVariable.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/services/DynamicFeature.hpp"
#include "shell/SafeAreaSystem.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Kestrion::Tallyworks::Board {
namespace {

// A missing part counts as height 0 and so takes no room in the sums.
float Height(const engine::ui::RectTransform* rect) {
    return rect != nullptr ? rect->GetRect().height : 0.0f;
}

void Place(engine::ui::RectTransform* rect, float y) {
    if (rect != nullptr) {
        rect->SetAnchoredPosition({0.0f, y});
    }
}

void Log(const std::string& message) {
    CoreLogger::Info(message, {"GameScreenController"});
}

std::string Format(const char* format, float a, float b, float c, float d = 0.0f) {
    char text[160];
    std::snprintf(text, sizeof text, format, static_cast<double>(a), static_cast<double>(b),
                  static_cast<double>(c), static_cast<double>(d));
    return text;
}

} // namespace

// Needs the keeper to be set. With level-up enabled its own header replaces the usual one and the
// level bar takes height; otherwise the level bar counts as 0.
GameScreenController::Bars GameScreenController::BarHeights() const {
    const BoardReferencesKeeper& keeper = *_referencesKeeper;
    const bool levelUp = keeper.LevelUpStatus() != nullptr && keeper.LevelUpStatus()->IsEnabled();
    Bars bars;
    bars.header = Height(levelUp ? keeper.LevelUpTopElementsResizable() : keeper.TopElementsResizable());
    bars.levelBar = levelUp ? Height(keeper.LevelProgressResizible()) : 0.0f;
    bars.powerUps = Height(keeper.PowerUpsResizable());
    return bars;
}

// Everything that stacks above and below the board, with the level bar counted once as
// height it takes: adding it here would let the board overflow by twice its height.
float GameScreenController::HeightBoundCell(float reserved) const {
    // The four separators are the ones the layout spends: one above the background, one above the
    // board and two above the power-up bar. With a canvas of 1200, no insets, allowance or level
    // bar, separators of 20, a header of 100, a power-up bar of 120 and 8 rows, 900 units remain
    // and the cell is 112.5.
    const Bars bars = BarHeights();
    return (_canvasHeight - _safeAreaBottom - _safeAreaTop - _audioAdAllowance - reserved -
            4.0f * _separator - bars.header - bars.levelBar - bars.powerUps) /
           static_cast<float>(_rows);
}

float GameScreenController::SizeNeededForBanner(float b) const {
    const Bars bars = BarHeights();
    const float cell = std::min(DESIRED_BOARD_WIDTH / static_cast<float>(_columns), HeightBoundCell(0.0f));
    // With 6 rows and 5 columns in a canvas of 1200, separators of 20 and bars totalling 220, the
    // width limits the cell to 120 and 1020 units are used. A banner of 100 then yields 0, one of
    // 200 yields 20.
    const float used = _safeAreaBottom + _safeAreaTop + _audioAdAllowance + 4.0f * _separator +
                       cell * static_cast<float>(_rows) + bars.header + bars.levelBar + bars.powerUps;
    return b <= _canvasHeight - used ? 0.0f : used + b - _canvasHeight;
}

void GameScreenController::CalculateAndApplyBounds() {
    if (_referencesKeeper == nullptr || _referencesKeeper->BoardSettings() == nullptr) {
        return;
    }
    const BoardReferencesKeeper& keeper = *_referencesKeeper;
    const ::BoardSettings& settings = keeper.BoardSettings()->UsableValue();
    // Set before any cell is computed, because the limits divide by the rows and columns.
    _rows = settings.Rows;
    _columns = settings.Columns;

    const auto screenHeight = static_cast<float>(engine::Screen::Height());
    const float canvasRectHeight = Height(keeper.GameCanvasRectTransform());
    // Screen pixels per canvas unit: 2400 pixels on a canvas 1200 high give 2. A canvas without
    // height falls back to 1, which makes the two units equal.
    _scaleRatio = canvasRectHeight > 0.0f ? screenHeight / canvasRectHeight : 1.0f;
    _canvasHeight = screenHeight / _scaleRatio;
    _separator = SEPARATOR / _scaleRatio;
    // The header may cover the audio ad's space, but on a low-density screen the ad is
    // smaller than the header: the difference must not lift the header above the screen.
    _audioAdAllowance = std::max(0.0f, engine::Screen::Dpi() / kReferenceDpi * kAudioAdHeight / _scaleRatio -
                                           Height(keeper.TopElementsResizable()));

    const engine::Rect safeArea =
        _safeArea != nullptr ? _safeArea->GetScreenSafeArea() : engine::Screen::GetSafeArea();
    Log(Format("Safe area (x:%.2f, y:%.2f, width:%.2f, height:%.2f)", safeArea.x, safeArea.y, safeArea.width,
               safeArea.height));
    // The safe area's y counts from the bottom edge. On 2400 pixels at ratio 2, y = 60 and height
    // = 2220 leave 60 units at the top and 30 at the bottom.
    _safeAreaTop = (screenHeight - safeArea.height - safeArea.y) / _scaleRatio;
    _safeAreaBottom = safeArea.y / _scaleRatio;

    const float bannerPixels = _bannerSize ? _bannerSize(screenHeight) : 0.0f;
    // The margin is added after the conversion, so it is in canvas units and is present even when
    // the banner measures 0.
    const float bannerHeight = bannerPixels / _scaleRatio + kBannerMargin;
    Log("BannerHeight: " + std::to_string(bannerHeight) +
        " original height: " + std::to_string(bannerPixels));
    const float bannerSpace = SizeNeededForBanner(bannerHeight);

    const Bars bars = BarHeights();
    // Spacing comes off after the limits are compared, and the board is sized from the reduced
    // cell: 120 less a spacing of 4 is 116, so five columns span 580.
    const float cell =
        std::min(DESIRED_BOARD_WIDTH / static_cast<float>(_columns), HeightBoundCell(bannerSpace)) -
        keeper.ColumnsSpacing();
    _blockSize = {cell, cell};
    _boardWidth = cell * static_cast<float>(_columns);
    _boardHeight = cell * static_cast<float>(_rows);
    Log(Format("New implementation: cellSize: %g, boardWidth: %g, boardHeight: %g", cell, _boardWidth,
               _boardHeight));

    // Anchored positions count down from the top edge.
    const bool levelUp = keeper.LevelUpStatus() != nullptr && keeper.LevelUpStatus()->IsEnabled();
    // With a top inset of 60, no allowance, a header of 100, no level bar and separators of 20,
    // the header lands at -60, the background at -180 and the board at -200.
    float y = -_safeAreaTop - _audioAdAllowance;
    Log("[TopElements] currentY = " + std::to_string(y));
    Place(levelUp ? keeper.LevelUpTopElementsResizable() : keeper.TopElementsResizable(), y);
    y -= bars.header;
    Place(keeper.LevelProgressResizible(), y);
    y = y - _separator - bars.levelBar;
    if (engine::ui::RectTransform* background = keeper.BoardBackground()) {
        background->SetAnchoredPosition({0.0f, y});
        background->SetSizeDelta(
            {_boardWidth + kBackgroundWidthMargin, _separator + _boardHeight + kBackgroundHeightMargin});
    }
    y -= _separator;
    if (engine::ui::RectTransform* container = keeper.BoardContainerRectTransform()) {
        container->SetSizeDelta({_boardWidth, _boardHeight});
        container->SetAnchoredPosition({0.0f, y});
    }

    const engine::ui::RectTransform* blocks = keeper.BlocksContainerRectTransform();
    const engine::Vector2 origin = blocks != nullptr ? blocks->AnchoredPosition() : engine::Vector2{};
    const engine::Vector2 halfBoard{_boardWidth / 2.0f, _boardHeight / 2.0f};
    const engine::Vector2 halfCell{cell / 2.0f, cell / 2.0f};
    // Half a cell inward from the board's corner gives a cell centre. For 5 columns and 8 rows of
    // 100 around a zero origin, the centres are (-200, -350) and (200, 350).
    _bottomLeft = origin - halfBoard + halfCell;
    _topRight = origin + halfBoard - halfCell;

    const float powerUpsY = y - _boardHeight - 2.0f * _separator;
    if (engine::ui::RectTransform* animations = keeper.PowerUpsAnimationsContainer()) {
        // The height runs from the board's bottom edge to the bottom of the safe area; powerUpsY
        // is negative, so adding the canvas height gives the distance left below it. With
        // powerUpsY at -1040, a canvas of 1200, a bottom inset of 30 and separators of 20, it is
        // 170. The width is kept.
        animations->SetSizeDelta(
            {animations->SizeDelta().x, 2.0f * _separator + powerUpsY + _canvasHeight - _safeAreaBottom});
    }
    Place(keeper.PowerUpsResizable(), powerUpsY);
}

} // namespace Kestrion::Tallyworks::Board
