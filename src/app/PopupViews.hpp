#pragma once

#include "engine/Math.hpp"
#include "shell/ui/UIBehaviour.hpp"

#include <functional>
#include <string>

class UIStateBase;

namespace engine {
class Scene;
class SceneObject;
} // namespace engine
namespace engine::ui {
class Label;
}
namespace Kestrion::Tallyworks::UI {
class LevelProgressPopup;
class QueueablePopupsController;
class UI_MedalView;
} // namespace Kestrion::Tallyworks::UI

namespace app {

class GameRoot;

// Where a text sits on its panel: its font size, how far its centre hangs below the
// panel's top edge, and the height of its rect.
struct TextSlot {
    float size;
    float fromTop;
    float height;
};

struct PopupFrame {
    engine::SceneObject& canvas;
    engine::SceneObject& panel;
};

// A popup's canvas with the screen dimmed behind a rounded panel in its middle; the dim
// takes every press that misses the panel, so nothing under the popup can be touched.
PopupFrame AddPopupFrame(engine::Scene& scene, std::string name, int sortingOrder, engine::Vector2 panelSize);
// A text across the panel but for its margins, shrinking to fit.
engine::ui::Label& AddPanelText(engine::SceneObject& panel, std::string name, TextSlot slot);
// A popup's behaviour settings under `state`, with the popups' fade.
UIBehaviourSettings PopupSettings(GameRoot& root, UIStateBase& state);
// The back key presses the button as a tap would.
void AnswerBackKey(engine::SceneObject& button, GameRoot& root);
// The cross in the panel's top right corner that closes it; the back key presses it.
void AddCloseCross(engine::SceneObject& panel, GameRoot& root, std::function<void()> onClick);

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

} // namespace app
