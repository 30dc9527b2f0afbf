#pragma once

#include "engine/Math.hpp"

namespace engine {

// The render target's size in pixels, its density and the safe area (x, y from the
// bottom-left, as the UI layer measures). The window or the off-screen target sets it;
// settings may override it for tests.
class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    static float dpi() { return _dpi; }
    static Rect safeArea() { return _safeArea; }
    static void Set(int width, int height, float dpi, Rect safeArea) {
        _width = width;
        _height = height;
        _dpi = dpi;
        _safeArea = safeArea;
    }
    static void Set(int width, int height, float dpi = 160.0f) {
        Set(width, height, dpi, Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
    }

private:
    static inline int _width = 1080;
    static inline int _height = 1920;
    static inline float _dpi = 160.0f;
    static inline Rect _safeArea{0, 0, 1080, 1920};
};

} // namespace engine
