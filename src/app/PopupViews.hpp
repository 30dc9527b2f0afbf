#pragma once

namespace engine {
class Scene;
}
namespace Kestrion::Tallyworks::UI {
class QueueablePopupsController;
}

namespace app {

class GameRoot;

// The queue of end-of-move popups with the popups it shows: for now the unlock popup,
// which names the new highest block and shows it.
Kestrion::Tallyworks::UI::QueueablePopupsController& BuildPopupQueue(engine::Scene& scene, GameRoot& root);

// The popup any code raises through the composition root's popup event with a title, a
// text and buttons: the quit question, the are-you-sure before a new game.
void BuildGenericPopup(engine::Scene& scene, GameRoot& root);

} // namespace app
