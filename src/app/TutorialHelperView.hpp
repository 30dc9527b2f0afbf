#pragma once

namespace engine {
class Scene;
}

namespace app {

class GameRoot;

// The overlay feature tutorials point and explain with, above every screen: a speech
// bubble and a pointing hand, both hidden (scale 0) until the tutorial assets' events
// raise them.
void BuildTutorialHelper(engine::Scene& scene, GameRoot& root);

} // namespace app
