#pragma once

#include "engine/Context.hpp"
#include "engine/Math.hpp"

#include <algorithm>

namespace engine {

// The render target's size in pixels, its density and the safe area (x, y from the
// bottom-left, as the UI layer measures). One per engine, kept in its context.
struct ScreenMetrics {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
    Rect safeArea{0, 0, 1080, 1920};
};

// The current engine's screen. The window or the off-screen target sets it; settings may
// override it for tests. Without an engine it reads as the defaults.
class Screen {
public:
    static int Width() { return Metrics().width; }
    static int Height() { return Metrics().height; }
    static float Dpi() { return Metrics().dpi; }
    // The reported safe area less the simulated insets, never less than nothing.
    static Rect GetSafeArea() {
        Rect area = Metrics().safeArea;
        if (const SafeAreaInsets* insets = FindContextSlot<SafeAreaInsets>()) {
            const float top = std::clamp(insets->top, 0.0f, area.height);
            const float bottom = std::clamp(insets->bottom, 0.0f, area.height - top);
            area.y += bottom;
            area.height -= top + bottom;
        }
        return area;
    }
    // A desktop has no notch: these insets (pixels cut from the top and the bottom of
    // whatever the window reports) stand one in, and stay through resizes.
    static void SimulateSafeAreaInsets(float top, float bottom) {
        ContextSlot<SafeAreaInsets>() = SafeAreaInsets{top, bottom};
    }
    static void Set(int width, int height, float dpi, Rect safeArea) {
        ContextSlot<ScreenMetrics>() = ScreenMetrics{width, height, dpi, safeArea};
    }
    static void Set(int width, int height, float dpi = 160.0f) {
        Set(width, height, dpi, Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
    }

private:
    struct SafeAreaInsets {
        float top = 0.0f;
        float bottom = 0.0f;
    };
    static ScreenMetrics Metrics() {
        const ScreenMetrics* metrics = FindContextSlot<ScreenMetrics>();
        return metrics != nullptr ? *metrics : ScreenMetrics{};
    }
};

} // namespace engine
