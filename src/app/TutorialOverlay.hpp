#pragma once

namespace engine {
class Scene;
class SceneObject;
} // namespace engine
namespace Kestrion::Tallyworks::Tutorial {
class TutorialController;
}

namespace app {

class GameRoot;

// The scripted tutorial's overlay over the game screen: the darkening with its cut-out,
// the step's title and subtitle and the pointing hand, shown in the tutorial's popup
// state, and the controller that plays the script on the board. The board joins the
// controller once it is built. `gameCanvas` holds the in-game buttons it switches off.
Kestrion::Tallyworks::Tutorial::TutorialController& BuildTutorialOverlay(engine::Scene& scene, GameRoot& root,
                                                                         engine::SceneObject& gameCanvas);

} // namespace app
