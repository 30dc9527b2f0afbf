#include "engine/WindowFit.hpp"

#include "engine/Screen.hpp"
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Every canvas of the game has this shape (9:16), whatever its reference size.
constexpr Vector2 kShape = ui::Canvas::kReferenceResolution;

// Rounded down, so a play area is never wider than the shape: its canvases, matching
// the width, are then never shorter than their reference height.
int WidthForHeight(int height) {
    return static_cast<int>(std::floor(static_cast<double>(height) * kShape.x / kShape.y + 1e-9));
}

int HeightForWidth(int width) {
    return static_cast<int>(std::floor(static_cast<double>(width) * kShape.y / kShape.x + 1e-9));
}

} // namespace

WindowFit WindowFit::For(int windowWidth, int windowHeight) {
    WindowFit fit{windowWidth, windowHeight, {0, 0, windowWidth, windowHeight}};
    const int widest = std::max(1, WidthForHeight(windowHeight));
    if (windowWidth > widest) {
        fit.playArea.width = widest;
        fit.playArea.x = (windowWidth - widest) / 2;
    }
    return fit;
}

PixelRect WindowFit::OpeningSize(int usableWidth, int usableHeight) {
    constexpr double kShareOfDisplay = 0.9;
    const int maxWidth = static_cast<int>(kShareOfDisplay * usableWidth);
    const int maxHeight = static_cast<int>(kShareOfDisplay * usableHeight);
    int height = maxHeight;
    int width = WidthForHeight(height);
    if (width > maxWidth) {
        width = maxWidth;
        height = HeightForWidth(width);
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    return {(usableWidth - width) / 2, (usableHeight - height) / 2, width, height};
}

Vector2 WindowFit::ToScreen(Vector2 windowPixel) const {
    return {windowPixel.x - static_cast<float>(playArea.x), windowPixel.y - static_cast<float>(playArea.y)};
}

Vector2 WindowFit::ToWindow(Vector2 screenPixel) const {
    return {screenPixel.x + static_cast<float>(playArea.x), screenPixel.y + static_cast<float>(playArea.y)};
}

void WindowFit::Publish(float dpi) const {
    Screen::Set(playArea.width, playArea.height, dpi);
}

} // namespace engine
