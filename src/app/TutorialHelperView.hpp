#pragma once

namespace engine {
class Scene;
class SceneObject;
} // namespace engine
namespace engine::ui {
class Label;
}

namespace app {

class GameRoot;

// The overlay feature tutorials point and explain with, above every screen: a speech
// bubble and a pointing hand, both hidden (scale 0) until the tutorial assets' events
// raise them.
void BuildTutorialHelper(engine::Scene& scene, GameRoot& root);

// The pointing hand both tutorials draw: a white glyph on `object`, which has the rect it
// fills, pointing up with its fingertip right of the rect's centre, under its top edge.
engine::ui::Label& AddPointingHand(engine::SceneObject& object);

} // namespace app
