#pragma once

#include "engine/Math.hpp"

#include <functional>
#include <utility>

class SafeAreaSystem;
namespace engine::ui {
class RectTransform;
}

namespace Kestrion::Tallyworks::Board {

class BoardReferencesKeeper;

// Lays the game screen out from the top down (header, level bar, board, power-up bar)
// between the safe area, an allowance for an audio ad and the space a banner needs, and
// gives the board its cell geometry. Parts of the screen the keeper lacks are skipped.
class GameScreenController {
public:
    static constexpr float DESIRED_BOARD_WIDTH = 600.0f;
    static constexpr float SEPARATOR = 20.0f;
    // The audio-ad allowance in device-independent pixels (160 per inch).
    static constexpr float kAudioAdHeight = 70.0f;
    static constexpr float kReferenceDpi = 160.0f;
    static constexpr float kBannerMargin = 2.5f;
    // The board background reaches a little beyond the board on each side and below.
    static constexpr float kBackgroundWidthMargin = 20.0f;
    static constexpr float kBackgroundHeightMargin = 1.5f;

    // The banner's height in screen pixels for a screen of the given height.
    using BannerSize = std::function<float(float screenHeight)>;

    void SetReferencesKeeper(const BoardReferencesKeeper* referencesKeeper) {
        _referencesKeeper = referencesKeeper;
    }
    // Without one the device's safe area is used, with no banner taken out of it.
    void SetSafeArea(const SafeAreaSystem* safeArea) { _safeArea = safeArea; }
    // Without one no banner space is reserved.
    void SetBannerSize(BannerSize bannerSize) { _bannerSize = std::move(bannerSize); }

    void CalculateAndApplyBounds();
    // What a banner of height b (canvas units) still lacks below a board of the largest
    // size that fits without it; valid once the bounds have been computed.
    float SizeNeededForBanner(float b) const;

    float BoardWidth() const { return _boardWidth; }
    float BoardHeight() const { return _boardHeight; }
    engine::Vector2 BlockSize() const { return _blockSize; }
    // Centres of the bottom-left and top-right cells, in the blocks' container.
    engine::Vector2 BottomLeft() const { return _bottomLeft; }
    engine::Vector2 TopRight() const { return _topRight; }

private:
    struct Bars {
        float header = 0.0f;
        float levelBar = 0.0f;
        float powerUps = 0.0f;
    };
    Bars BarHeights() const;
    // The cell edge that fills the height left after everything else, before spacing.
    float HeightBoundCell(float reserved) const;

    const BoardReferencesKeeper* _referencesKeeper = nullptr;
    const SafeAreaSystem* _safeArea = nullptr;
    BannerSize _bannerSize;
    float _boardWidth = 0.0f;
    float _boardHeight = 0.0f;
    float _scaleRatio = 1.0f;
    float _safeAreaTop = 0.0f;
    float _safeAreaBottom = 0.0f;
    float _separator = SEPARATOR;
    float _canvasHeight = 0.0f;
    float _audioAdAllowance = 0.0f;
    int _rows = 0;
    int _columns = 0;
    engine::Vector2 _blockSize;
    engine::Vector2 _bottomLeft;
    engine::Vector2 _topRight;
};

} // namespace Kestrion::Tallyworks::Board
