#pragma once

namespace engine {
class Scene;
class SceneObject;
} // namespace engine
namespace engine::ui {
class RectTransform;
}
namespace Kestrion::Tallyworks::UI {
class QueueableScreen;
}

namespace app {

class GameRoot;

// The starter-pack offer's popup, which the end-of-move queue shows after an unlock: the
// pack, what it would cost at full price, its discount, the time left and the buy button.
Kestrion::Tallyworks::UI::QueueableScreen& BuildStarterPackPopup(engine::Scene& scene, GameRoot& root);
// The store's starter-pack panel, `top` units under the top of `content`, above the
// store's `list`, which moves down by the panel's height while it shows and back up as a
// bought-out offer's panel collapses.
void AddStarterPackPanel(engine::SceneObject& content, engine::ui::RectTransform& list, float top,
                         GameRoot& root);
// A badge on the corner of the menu's store button while the offer is open.
void AddStarterPackBadge(engine::SceneObject& storeButton, GameRoot& root);

} // namespace app
