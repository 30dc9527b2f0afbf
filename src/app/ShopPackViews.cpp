/*
 * Builds the store's pack cards and wires their buy buttons. For each pack a holder object carries
 * the view and a child card carries the graphics, the labels and the button; the components that
 * fill in name, amount and price are not handed the pack, but sit below the holder whose view was.
 * The button's wiring gathers pointers to events and variables that the game root's parts own, so
 * one purchase reaches the loading cover, the input block and the diamond shower. MakePackView and
 * MakeBuyButton are also usable apart from the card, for screens with their own layout.
 */
#include "app/ShopPackViews.hpp"

#include "ads/ui/UIText_NoAdsDuration.hpp"
#include "ads/ui/UI_TemporarilyNoAdsHandler.hpp"
#include "app/GameRoot.hpp"
#include "app/ScreenParts.hpp"
#include "app/UiParts.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "progression/UI_IAPPack.hpp"
#include "progression/UI_IAPPackActivator.hpp"
#include "progression/UI_IAPPack_CoinsAmount.hpp"
#include "progression/UI_IAPPack_Name.hpp"
#include "progression/UI_IAPPack_Price.hpp"

#include <optional>
#include <string>
#include <utility>

namespace app {
namespace {

namespace ui = engine::ui;
using engine::SceneObject;

// Channels are byte values brought to the 0 to 1 range. The float divisor matters: 56 / 255 in
// integers would be 0.
constexpr engine::Color kCardColor{56 / 255.0f, 66 / 255.0f, 116 / 255.0f, 1};
constexpr float kCardCornerRadius = 28;
constexpr engine::Vector2 kCardSize{620, 170};
// Left to right: the diamond, the amount over the name (and the ad-free bonus), the price.
constexpr float kGemFromMiddle = -250;
// Offsets are centres measured from the card's middle, whose edges lie at -310 and 310. The
// diamond's box, 1.5 times this size, spans -298 to -202, the texts -195 to 105, and the button
// 100 to 290. A change to one width or offset shifts these borders.
constexpr float kGemSize = 64;
constexpr float kTextsFromMiddle = -45;
constexpr engine::Vector2 kAmountRect{300, 56};
constexpr float kAmountSize = 44;
constexpr engine::Vector2 kNameRect{300, 36};
constexpr float kNameSize = 26;
constexpr engine::Vector2 kBonusRect{300, 32};
constexpr float kBonusSize = 24;
constexpr engine::Vector2 kBuySize{190, 84};
constexpr float kBuyFromMiddle = 195;
constexpr engine::Color kNameColor{200 / 255.0f, 206 / 255.0f, 235 / 255.0f, 1};

// Places a label by its offset from the card's middle and top; y grows upwards, hence the minus.
// The helper has already set a position, which is replaced here to bring in the sideways offset.
// Long text shrinks down to half the size, so the amount goes from 44 to 22 at the least.
ui::Label& AddTextAt(SceneObject& card, std::string name, float size, engine::Vector2 rect, float fromMiddle,
                     float fromTop) {
    ui::Label& label = ui_parts::AddLabelAt(card, std::move(name), size, rect, fromTop);
    ui::RectTransform::Of(label.Owner())->SetAnchoredPosition({fromMiddle, -fromTop});
    label.SetAutoSize(true);
    label.SetFontSizeRange(size / 2, size);
    return label;
}

// The pack's view holds its card, which shows only while the pack is on sale; the view
// then takes no height in the list.
UI_IAPPack& AddPackCard(SceneObject& list, GameRoot& root, IAPSystem_Pack& pack,
                        std::optional<int> daysNoAds) {
    SceneObject& holder = list.CreateChild("Pack " + pack.Code());
    ui_parts::Centred(holder, kCardSize, 0);
    // The view goes on the holder and the activator on the card, so hiding the card leaves the
    // view's own object active.
    UI_IAPPack& view = MakePackView(holder, pack);
    auto& column = holder.AddComponent<ui::LayoutGroup>(ui::LayoutGroup::Axis::Vertical);
    column.SetChildAlignment(engine::render::TextAlign::Top);

    SceneObject& card = holder.CreateChild("Card");
    ui_parts::Centred(card, kCardSize, 0);
    card.AddComponent<UI_IAPPackActivator>();
    auto& image = card.AddComponent<ui::Image>();
    image.SetSprite(ui_parts::RoundedRect(kCardCornerRadius));
    image.SetColor(kCardColor);

    ui::Label& gem =
        AddTextAt(card, "Gem", kGemSize, {kGemSize * 1.5f, kGemSize * 1.5f}, kGemFromMiddle, kCardSize.y / 2);
    gem.SetText("\u25C6");
    gem.SetColor(ui_parts::kDiamond);

    // With a bonus line the two upper texts move up to make room: centres at 50, 95 and 132 in a
    // card 170 tall, against 62 and 112 without it.
    const bool bonus = daysNoAds.has_value();
    ui::Label& amount =
        AddTextAt(card, "Amount", kAmountSize, kAmountRect, kTextsFromMiddle, bonus ? 50 : 62);
    amount.SetBold(true);
    amount.SetColor(ui_parts::kDiamond);
    amount.Owner().AddComponent<UI_IAPPack_CoinsAmount>(amount);
    ui::Label& name = AddTextAt(card, "Name", kNameSize, kNameRect, kTextsFromMiddle, bonus ? 95 : 112);
    name.SetColor(kNameColor);
    if (LocalizationSystem* localization = root.Localization()) {
        name.Owner().AddComponent<UI_IAPPack_Name>(*localization, name);
    }
    if (bonus) {
        ui::Label& line = AddTextAt(card, "No Ads Bonus", kBonusSize, kBonusRect, kTextsFromMiddle, 132);
        line.SetColor(ui_parts::kGold);
        // Copied so that the callbacks below hold the number itself; the parameter is gone once
        // this function returns.
        const int days = *daysNoAds;
        if (LocalizationSystem* localization = root.Localization()) {
            line.Owner().AddComponent<UIText_NoAdsDuration>(
                *localization, line, [days] { return std::optional<int>(days); }, TextCase::AsIs,
                localization->Localize("iap_no_ads_bonus"));
        }
        line.Owner().AddComponent<UI_TemporarilyNoAdsHandler>(root.Ads().boughtNoAds,
                                                              [days] { return std::optional<int>(days); });
    }

    ui_parts::ButtonParts buy =
        ui_parts::AddButton(card, "Buy Button", kBuySize, kCardSize.y / 2, ui_parts::kGreen);
    ui::RectTransform::Of(buy.object)->SetAnchoredPosition({kBuyFromMiddle, -kCardSize.y / 2});
    MakeBuyButton(buy.button, buy.caption, root);
    return view;
}

} // namespace

// Gathers addresses, not values, so the root's parts must outlive the buttons wired with them. The
// start positions are left empty.
IAP_BuyButtonBase::Wiring ShopBuyButtonWiring(GameRoot& root) {
    ShopAssets& shop = root.Shop();
    return {.purchaseSucceeded = &shop.purchaseSucceeded,
            .onPurchaseFailed = &shop.purchaseFailed,
            .onShowIngameLoading = &root.Overlays().showIngameLoading,
            .onHideIngameLoading = &root.Overlays().hideIngameLoading,
            .globalInputBlocked = &root.MenuScreens().globalInputBlocked,
            .boughtNoAds = &root.Ads().boughtNoAds,
            .startPositions = {},
            .displayedBalances = &shop.displayedBalances,
            .coinShower = &root.Board().diamondsFlyIn,
            .coinsToAward = &root.Board().diamondsToAward,
            .showerCurrency = &root.Progress().diamonds};
}

UI_IAPPack& MakePackView(SceneObject& object, IAPSystem_Pack& pack) {
    return object.AddComponent<UI_IAPPack>(pack);
}

// The price component goes on the caption and the buy component on the button's own object, next
// to the button whose click handler refers to it.
IAP_BuyButtonPack& MakeBuyButton(ui::Button& button, ui::Label& priceCaption, GameRoot& root) {
    priceCaption.Owner().AddComponent<UI_IAPPack_Price>(priceCaption);
    auto& buyButton = button.Owner().AddComponent<IAP_BuyButtonPack>(ShopBuyButtonWiring(root));
    button.OnClick().Add([&buyButton] { buyButton.Buy(); });
    AddClickSound(button, root);
    return buyButton;
}

// Goes through the currency packs first and the ad-free packs second; the returned pointers follow
// the order of the rows. The pack that removes ads for good gets no row here. The number of
// ad-free days is read once, while the card is built.
std::vector<UI_IAPPack*> AddShopPackViews(SceneObject& list, GameRoot& root) {
    ShopAssets& shop = root.Shop();
    std::vector<UI_IAPPack*> views;
    for (auto& pack : shop.currencyPacks) {
        views.push_back(&AddPackCard(list, root, *pack, std::nullopt));
    }
    for (auto& pack : shop.noAdsDaysPacks) {
        views.push_back(&AddPackCard(list, root, *pack, pack->DaysNoAds()));
    }
    return views;
}

} // namespace app
