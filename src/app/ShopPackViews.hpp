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

// The store's pack views, one per pack of the shop, added to `list` in the shop's order;
// each shows its card while its pack is on sale, so `list` should lay its rows out.
std::vector<UI_IAPPack*> AddShopPackViews(engine::SceneObject& list, GameRoot& root);

} // namespace app
