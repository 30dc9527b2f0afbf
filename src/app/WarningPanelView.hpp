#pragma once

namespace engine {
class SceneObject;
}
namespace Kestrion::Tallyworks::Tutorial {
class WarningPanelController;
}

namespace app {

class GameRoot;

// The guided first game's hint bubble over the game screen: hidden until a hint is shown
// above a block, and never in the way of the pointer.
Kestrion::Tallyworks::Tutorial::WarningPanelController& BuildWarningPanel(engine::SceneObject& gameCanvas,
                                                                          GameRoot& root);

} // namespace app
