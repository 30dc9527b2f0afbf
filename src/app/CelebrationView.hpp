#pragma once

namespace engine {
class SceneObject;
}
namespace Kestrion::Tallyworks::Board {
class GratificationAnimationController;
}

namespace app {

class GameRoot;

// The high-combo celebration over the game screen, made switched off as a child of its
// canvas: the screen dims, a cheer grows in with a burst of sparkles, the diamond reward
// is paid, and it fades out by itself or at a tap. The board is joined to it once made.
Kestrion::Tallyworks::Board::GratificationAnimationController& BuildCelebration(engine::SceneObject& canvas,
                                                                                GameRoot& root);

} // namespace app
