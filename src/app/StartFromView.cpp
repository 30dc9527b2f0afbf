/*
 * Builds the popup that offers a start from a higher block and connects it to its controller. The
 * widgets come first, because the controller's settings need pointers to the option items, their
 * price variables and the video button; the clicks that call the controller are added last, once
 * it exists. Prices travel through shared variables: the controller receives them in its settings,
 * the labels show them, and the opening callback reads them to switch the free signs. Choosing an
 * option, paying and declining are left to the item and controller classes.
 */
#include "app/StartFromView.hpp"

#include "ads/AdsSystem.hpp"
#include "app/BlockTile.hpp"
#include "app/GameRoot.hpp"
#include "app/PopupParts.hpp"
#include "app/PopupViews.hpp"
#include "app/RewardedAds.hpp"
#include "app/ScreenParts.hpp"
#include "app/ShopRedirect.hpp"
#include "app/UiParts.hpp"
#include "board/StartFromController.hpp"
#include "board/StartFromItem.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::Board::StartFromController;
using Kestrion::Tallyworks::Board::StartFromItem;
namespace ui = engine::ui;

// Over the game screen and its end-of-move popups, under the generic popup that the shop
// redirect and the ad messages use.
constexpr int kSortingOrder = 14;
// The rewarded placement of the free start.
constexpr const char* kAdPlacement = "start_from";

// Heights are centres measured from the panel's top. In its 780 units the balance spans 194 to
// 250, the cards 290 to 540, the start button 570 to 666 and the video button 682 to 758, so a
// taller element needs the ones below it moved too.
constexpr engine::Vector2 kPanelSize{640, 780};
constexpr TextSlot kTitle{50, 70, 70};
constexpr TextSlot kText{30, 140, 80};
// The balance pill: the diamonds owned and a plus that leads to the shop.
constexpr engine::Vector2 kBalanceSize{220, 56};
constexpr float kBalanceFromTop = 222;
constexpr float kBalanceFontSize = 32;
constexpr engine::Color kPillColor{0.12f, 0.14f, 0.27f, 1};

// The options: cards side by side, a gold frame round the selected one.
constexpr engine::Vector2 kCardSize{180, 250};
constexpr float kCardSpacing = 20;
constexpr float kCardsFromTop = 415;
constexpr float kFrameMargin = 7;
constexpr float kCardCornerRadius = 24;
constexpr engine::Color kCardColor{60 / 255.0f, 71 / 255.0f, 124 / 255.0f, 1};
constexpr float kBlockEdge = 130;
constexpr float kBlockFromCardTop = 92;
constexpr engine::Vector2 kPriceSize{150, 48};
constexpr float kPriceFromCardTop = 208;
constexpr float kPriceFontSize = 30;

constexpr engine::Vector2 kMainButtonSize{400, 96};
constexpr engine::Vector2 kQuietButtonSize{400, 76};
constexpr float kConfirmFromTop = 618;
constexpr float kWatchAdFromTop = 720;

// A rounded background that lets presses through, so that on an option card they reach the clear
// image covering the whole option.
void AddFace(SceneObject& object, float radius, engine::Color color) {
    auto& face = object.AddComponent<ui::Image>();
    face.SetSprite(ui_parts::RoundedRect(radius));
    face.SetColor(color);
    face.SetRaycastTarget(false);
}

// The label fills its parent, whose size therefore bounds the text; text that does not fit shrinks
// to half the given size at the least.
ui::Label& AddBoldLabel(SceneObject& parent, std::string name, float size, engine::Color color) {
    ui::Label& label = ui_parts::AddLabel(parent, std::move(name), size, {0, 0}, {1, 1});
    label.SetBold(true);
    label.SetColor(color);
    label.SetAutoSize(true);
    label.SetFontSizeRange(size / 2, size);
    return label;
}

// One option's card. Its price pill shows only for an option that costs something; the
// free sign in its place shows otherwise (the screen sets it once the prices are in).
struct OptionCard {
    // Both members are references to objects the scene holds, so an OptionCard can be dropped once
    // their addresses are taken.
    StartFromItem& item;
    SceneObject& freeSign;
};

// Builds one card and its item; the index sets the place in the row and the price variable feeds
// the label.
OptionCard AddOptionCard(SceneObject& panel, GameRoot& root, int index, IntVariable& price) {
    SceneObject& option = panel.CreateChild("Option " + std::to_string(index));
    // The middle option, index 1, sits at 0 and the others one card and one gap away: 0 gives -200
    // and 2 gives 200. The row then spans -290 to 290 in a panel 640 wide. The 1 fits a row of
    // three; another count would be off centre.
    const float x = (static_cast<float>(index) - 1) * (kCardSize.x + kCardSpacing);
    ui::RectTransform& rect = ui_parts::Centred(option, kCardSize, kCardsFromTop);
    // Changes x alone and keeps the height that the centring call worked out.
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
    // The whole card takes the press.
    option.AddComponent<ui::Image>().SetColor({0, 0, 0, 0});
    auto& button = option.AddComponent<ui::Button>();
    AddClickSound(button, root);

    // Comes before the card among the children so that the card covers its middle and a rim of 7
    // units stays in sight. The size delta is twice the margin, as both sides grow, and the corner
    // radius grows by the margin too, 24 to 31, which keeps the rim even round the corners.
    SceneObject& frame = option.CreateChild("Frame", false);
    ui_parts::Stretched(frame).SetSizeDelta({2 * kFrameMargin, 2 * kFrameMargin});
    AddFace(frame, kCardCornerRadius + kFrameMargin, ui_parts::kGold);
    SceneObject& card = option.CreateChild("Card");
    ui_parts::Stretched(card);
    AddFace(card, kCardCornerRadius, kCardColor);

    SceneObject& block = card.CreateChild("Block");
    ui_parts::Centred(block, {kBlockEdge, kBlockEdge}, kBlockFromCardTop);
    auto& tile = BlockTile::AddTo(block, kBlockEdge, nullptr);

    // The free sign and the price pill share one place and size, so for each option just one of
    // them should be active.
    SceneObject& freeSign = card.CreateChild("Free");
    ui_parts::Centred(freeSign, kPriceSize, kPriceFromCardTop);
    ui_parts::Localize(AddBoldLabel(freeSign, "Caption", kPriceFontSize, ui_parts::kGreen),
                       root.Localization(), "start_from_free", TextCase::UPPERCASE);
    SceneObject& priceTag = card.CreateChild("Price", false);
    ui_parts::Centred(priceTag, kPriceSize, kPriceFromCardTop);
    // Half the height as corner radius, 24 of 48, makes the ends full half circles.
    AddFace(priceTag, kPriceSize.y / 2, kPillColor);
    ui_parts::ShowVariable(AddBoldLabel(priceTag, "Amount", kPriceFontSize, ui_parts::kDiamond), price,
                           "\u25C6 ");

    // The item gets the parts it has to change, the tile, the pill and the frame, as pointers to
    // objects below its own. The free sign is not among them; it goes back to the caller, which
    // switches it.
    auto& item = option.AddComponent<StartFromItem>(
        StartFromItem::Parts{.connectedBlock = &tile, .priceText = &priceTag, .frameRef = &frame});
    button.OnClick().Add(engine::Bind<&StartFromItem::OnClick>(&item));
    return {item, freeSign};
}

// The balance, and the way to more diamonds.
ui::Button& AddBalance(SceneObject& panel, GameRoot& root) {
    ui_parts::ButtonParts balance =
        ui_parts::AddButton(panel, "Balance Button", kBalanceSize, kBalanceFromTop, kPillColor);
    balance.caption.SetColor(ui_parts::kDiamond);
    balance.caption.SetFontSizeRange(kBalanceFontSize / 2, kBalanceFontSize);
    ui_parts::ShowVariable(balance.caption, root.Progress().diamonds, "\u25C6 ");
    auto& captionRect = *ui::RectTransform::Of(balance.caption.Owner());
    // The number keeps to the left 78 percent of the pill, about 172 of 220 units, which leaves
    // the right end to the plus.
    captionRect.SetAnchors({0, 0}, {0.78f, 1});
    ui::Label& plus = ui_parts::AddLabel(balance.object, "Plus", kBalanceFontSize, {0.72f, 0}, {1, 1});
    plus.SetBold(true);
    plus.SetColor(ui_parts::kGreen);
    plus.SetText("+");
    AddClickSound(balance.button, root);
    // The button has no action yet: the redirect belongs to the controller, which is made later.
    return balance.button;
}

// One button of the lower pair: the main choice is green and taller, the other blue and lower. The
// caller adds the action.
ui_parts::ButtonParts AddChoice(SceneObject& panel, GameRoot& root, std::string name, std::string key,
                                bool main, float fromTop) {
    ui_parts::ButtonParts button =
        ui_parts::AddButton(panel, std::move(name), main ? kMainButtonSize : kQuietButtonSize, fromTop,
                            main ? ui_parts::kGreen : ui_parts::kBlue);
    ui_parts::Localize(button.caption, root.Localization(), std::move(key), TextCase::UPPERCASE);
    AddClickSound(button.button, root);
    return button;
}

// The selected option for a rewarded video; a video that does not pay, or none to show,
// says so and leaves the offer open.
void WatchAdForSelection(GameRoot& root, StartFromController& controller) {
    const auto ads = RewardedAdsOf(root);
    // An empty function means there is no way to show a video at all; calling it would throw if it
    // is a std::function, so this case gets the same message as having no video.
    if (!ads.attemptShow) {
        ShowMessage(root, "no_ad_available_title", "no_ad_available_details");
        return;
    }
    // Three outcomes, one callback each: paid, shown without reward, and none available. The
    // callbacks hold the controller and the root by reference, so both must still exist when the
    // video ends.
    ads.attemptShow(
        kAdPlacement, [&controller] { controller.RewardSelectedOption(); },
        [&root] { ShowMessage(root, "not_rewarded_title", "not_rewarded_details"); },
        [&root] { ShowMessage(root, "no_ad_available_title", "no_ad_available_details"); });
}

} // namespace

// Needs the root's start-from assets, and returns a controller that the popup's canvas owns.
StartFromController& BuildStartFromScreen(engine::Scene& scene, GameRoot& root) {
    StartFromAssets& assets = root.StartFrom();
    PopupFrame frame = AddPopupFrame(scene, "Start From Popup", kSortingOrder, kPanelSize);
    AddPanelTitle(frame.panel, kTitle, root, "start_from_title");
    ui::Label& text = AddPanelText(frame.panel, "Text", kText);
    text.SetWordWrapping(true);
    ui_parts::Localize(text, root.Localization(), "start_from_text");
    ui::Button& balance = AddBalance(frame.panel, root);

    StartFromController::Settings settings;
    std::vector<SceneObject*> freeSigns;
    // One index ties the item, its price variable and its free sign together, so the three lists
    // must be filled in the same order.
    for (std::size_t i = 0; i < assets.prices.size(); ++i) {
        OptionCard card = AddOptionCard(frame.panel, root, static_cast<int>(i), assets.prices[i]);
        // The member is a reference, so this is the address of the scene's component and not of
        // the local card, which ends with this pass.
        settings.items.push_back(&card.item);
        settings.priceVariables.push_back(&assets.prices[i]);
        freeSigns.push_back(&card.freeSign);
    }
    ui_parts::ButtonParts confirm =
        AddChoice(frame.panel, root, "Start Button", "start_from_confirm", true, kConfirmFromTop);
    ui_parts::ButtonParts watchAd =
        AddChoice(frame.panel, root, "Watch Ad Button", "start_from_watch_ad", false, kWatchAdFromTop);

    // Null when the registry holds no such system or one of another type.
    settings.adsSystem = dynamic_cast<AdsSystem*>(root.Registry().Find(AdsSystem::kSystemName));
    settings.openStore = [&root] { OpenShop(root); };
    settings.startFromState = &assets.state;
    settings.watchAdsButtonRef = &watchAd.object;
    settings.hardCurrency = &root.Progress().diamonds;
    settings.startFromConfig = &assets.config;
    settings.persistentAllTimeMaxUnlockedBlock = &root.Board().persistentAllTimeMaxBlockValue;
    // The prices are in by the time the screen says it has opened.
    settings.onOpened = [&assets, freeSigns] {
        for (std::size_t i = 0; i < freeSigns.size(); ++i) {
            freeSigns[i]->SetActive(assets.prices[i].Value() <= 0);
        }
    };
    // Before the screen's behaviour, so that it finds the cross's back key; the cross finds
    // the behaviour when pressed.
    AddCloseCross(frame.panel, root, [&canvas = frame.canvas] {
        // The lookup runs at each press, and a press does nothing if the canvas has no controller.
        if (auto* offer = canvas.GetComponent<StartFromController>()) {
            offer->Decline();
        }
    });
    auto& controller = frame.canvas.AddComponent<StartFromController>(PopupSettings(root, assets.state),
                                                                      std::move(settings));

    // The pill goes through the controller instead of opening the store itself; the controller was
    // handed the way to the store in its settings.
    balance.OnClick().Add(engine::Bind<&StartFromController::RedirectToStore>(&controller));
    confirm.button.OnClick().Add(engine::Bind<&StartFromController::PurchaseOption>(&controller));
    watchAd.button.OnClick().Add([&root, &controller] { WatchAdForSelection(root, controller); });
    return controller;
}

} // namespace app
