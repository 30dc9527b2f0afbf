#pragma once

namespace engine {
class SceneObject;
}

namespace app {

class GameRoot;

// Where every "get more diamonds" button leads (the power-up bar, the out-of-moves offer,
// the start-from offer, the game screen's diamond counter): the store.
void OpenShop(GameRoot& root);

// Makes a diamond counter a way to the store.
void OpenShopOnClick(engine::SceneObject& counter, GameRoot& root);

} // namespace app
