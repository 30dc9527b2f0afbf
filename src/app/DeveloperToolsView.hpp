#pragma once

namespace engine {
class Scene;
}

namespace Kestrion::Tallyworks::Board {
class BoardController;
}

namespace app {

class GameRoot;

// The developer tools, only with the developer setting on: the hidden spot in the main
// menu's bottom left corner that opens the debug menu after five quick presses, the menu
// (economy, board, clock and ads tabs), the board editor and the performance panel.
void BuildDeveloperTools(engine::Scene& scene, GameRoot& root,
                         Kestrion::Tallyworks::Board::BoardController& board);

} // namespace app
