/*
 * Opens the store by activating its UI state, directly or through a button added to a diamond
 * counter.
 */
#include "app/ShopRedirect.hpp"

#include "app/GameRoot.hpp"
#include "app/ScreenParts.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace app {

void OpenShop(GameRoot& root) {
    root.MenuScreens().store.Activate();
}

void OpenShopOnClick(engine::SceneObject& counter, GameRoot& root) {
    // A display image may ignore presses, so it is made a raycast target for the button.
    if (auto* face = counter.GetComponent<engine::ui::Image>()) {
        face->SetRaycastTarget(true);
    }
    auto& button = counter.AddComponent<engine::ui::Button>();
    button.OnClick().Add([&root] { OpenShop(root); });
    AddClickSound(button, root);
}

} // namespace app
