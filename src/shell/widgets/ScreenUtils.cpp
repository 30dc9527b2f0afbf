/*
 * Divides the screen's dpi by 160, so 320 dpi gives 2.
 */
#include "shell/widgets/ScreenUtils.hpp"

#include "engine/Screen.hpp"

namespace {
constexpr float kBaseDpi = 160.0f;
} // namespace

float ScreenUtils::GetDeviceScale() {
    return engine::Screen::Dpi() / kBaseDpi;
}
