#include "app/ShopRedirect.hpp"

#include "app/PopupViews.hpp"

namespace app {

void OpenShop(GameRoot& root) {
    ShowMessage(root, "not_enough_diamonds_title", "shop_coming_soon");
}

} // namespace app
