#pragma once

namespace engine {
class Scene;
}

namespace app {

class GameRoot;

// The game screen: the score header, the board and its blocks, wired to the shared state
// of the composition root. The game starts, or the saved one continues, once the
// services are ready.
void BuildBoardScene(engine::Scene& scene, GameRoot& root);

} // namespace app
