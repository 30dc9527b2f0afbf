#pragma once

namespace engine {
class Scene;
}
namespace Kestrion::Tallyworks::Board {
class StartFromController;
}

namespace app {

class GameRoot;

// The offer to start a new game from a higher block, a popup over the game screen: the
// options side by side (the block each starts with and its price), the balance, which
// leads to the shop, a start button for the selected option and a rewarded video that
// pays for it. The cross and the back key decline: the game then starts plainly.
Kestrion::Tallyworks::Board::StartFromController& BuildStartFromScreen(engine::Scene& scene, GameRoot& root);

} // namespace app
