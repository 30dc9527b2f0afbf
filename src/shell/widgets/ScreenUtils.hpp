#pragma once

// The screen's scale against a 160 dpi screen, the density that counts as 1.
class ScreenUtils {
public:
    static float GetDeviceScale();
};
