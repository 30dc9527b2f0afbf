#pragma once

namespace engine {
class Scene;
}

namespace app {

class GameRoot;

// The main scene: the main menu, the game screen (the score header, the level bar, the
// board and its blocks, the high-combo celebration) and the popups over them, wired to
// the shared state of the composition root.
// Once the services are ready the main menu opens; a game starts, or the saved one
// continues, when the player picks it there.
void BuildBoardScene(engine::Scene& scene, GameRoot& root);

} // namespace app
