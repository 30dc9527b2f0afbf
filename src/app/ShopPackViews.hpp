#pragma once

#include "progression/IAP_BuyButtonBase.hpp"

#include <vector>

class IAPSystem_Pack;
class UI_IAPPack;

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Label;
} // namespace engine::ui

namespace app {

class GameRoot;

// How every buy button of the game is wired: the purchase events, the loading cover,
// the input block, the no-ads flag and the coin shower into the screen's counter.
IAP_BuyButtonBase::Wiring ShopBuyButtonWiring(GameRoot& root);

// Makes `object` the view of `pack` and `button` its buy button, priced in `priceCaption`.
UI_IAPPack& MakePackView(engine::SceneObject& object, IAPSystem_Pack& pack);
IAP_BuyButtonPack& MakeBuyButton(engine::ui::Button& button, engine::ui::Label& priceCaption, GameRoot& root);

// The store's pack cards, one per pack of the shop, in a column under `fromTop` of
// `list`; `layOut` shows the packs on sale and closes the gaps of the others, and gives
// the column's bottom.
struct ShopPackCards {
    std::vector<UI_IAPPack*> packs;
    std::function<float()> layOut;
};
ShopPackCards AddShopPackCards(engine::SceneObject& list, GameRoot& root, float fromTop);

} // namespace app
