#pragma once

namespace engine {
class Scene;
}
namespace Kestrion::Tallyworks::UI {
class NextGoalPopupController;
}

namespace app {

class GameRoot;

// The next-goal panel over the menu: the block the game in progress plays for, and a hand
// pointing at the button that plays on. A press anywhere closes it.
Kestrion::Tallyworks::UI::NextGoalPopupController& BuildNextGoalPopup(engine::Scene& scene, GameRoot& root);

} // namespace app
