#pragma once

namespace engine {
class SceneObject;
}

// What the loading screen and the main menu share, in the same places, so that the menu
// takes over from the loading screen without a jump.
namespace app::branding {

// The whole screen in the game's dark blue, lighter at the top; it takes the pointer, so
// nothing behind it can be touched.
void AddBackdrop(engine::SceneObject& canvas);
// A row of the first four blocks over the game's name, in the upper third of the screen.
void AddLogo(engine::SceneObject& canvas);

} // namespace app::branding
