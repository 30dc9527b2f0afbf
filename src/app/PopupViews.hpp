#pragma once

#include "app/PopupParts.hpp"

namespace engine {
class Scene;
} // namespace engine
namespace Kestrion::Tallyworks::UI {
class LevelProgressPopup;
class QueueablePopupsController;
class UI_MedalView;
} // namespace Kestrion::Tallyworks::UI

#include <string>

namespace app {

class GameRoot;

// The level-up popup: the new level under the level bar's medal, borrowed while it is open,
// and a button to go on. It hands the bar back its state when it closes, once the bar is
// joined to it.
Kestrion::Tallyworks::UI::LevelProgressPopup&
BuildLevelUpPopup(engine::Scene& scene, GameRoot& root, Kestrion::Tallyworks::UI::UI_MedalView& medal);

// The queue of end-of-move popups with the popups it shows: the unlock popup, which names
// the new highest block and shows it, and the level-up popup.
Kestrion::Tallyworks::UI::QueueablePopupsController&
BuildPopupQueue(engine::Scene& scene, GameRoot& root, Kestrion::Tallyworks::UI::LevelProgressPopup& levelUp);

// The popup any code raises through the composition root's popup event with a title, a
// text and buttons: the quit question, the are-you-sure before a new game.
void BuildGenericPopup(engine::Scene& scene, GameRoot& root);

// A message on the generic popup with one OK button that closes it.
void ShowMessage(GameRoot& root, std::string titleKey, std::string textKey);

} // namespace app
