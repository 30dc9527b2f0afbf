#pragma once

namespace engine {
class SceneObject;
}

namespace app {

// The pictures of the two power-ups, drawn from the shared shapes so that they read at
// any size: each fills a square of `edge` units centred in `parent` and never takes the
// pointer.
void AddHammerIcon(engine::SceneObject& parent, float edge);
void AddSwapIcon(engine::SceneObject& parent, float edge);

} // namespace app
