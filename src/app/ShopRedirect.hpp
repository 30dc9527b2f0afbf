#pragma once

namespace app {

class GameRoot;

// Where every "get more diamonds" button leads (the power-up bar, the out-of-moves offer,
// the start-from offer). Until the shop exists it says the shop opens soon.
void OpenShop(GameRoot& root);

} // namespace app
