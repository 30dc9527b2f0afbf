#pragma once

#include "engine/Math.hpp"

namespace engine {
class SceneObject;
}

// What the loading screen and the main menu share, in the same places, so that the menu
// takes over from the loading screen without a jump.
namespace app::branding {

// The colour behind every screen: what the frame is cleared to and where the backdrop's
// gradient ends, so the game screen sits on the same dark blue as the menus.
constexpr engine::Color kScreenColor{24 / 255.0f, 28 / 255.0f, 40 / 255.0f, 1.0f};

// The whole screen in the game's dark blue, lighter at the top; it takes the pointer, so
// nothing behind it can be touched.
void AddBackdrop(engine::SceneObject& canvas);
// A row of the first four blocks over the game's name, in the upper third of the screen.
void AddLogo(engine::SceneObject& canvas);

} // namespace app::branding
