/*
 * Builds three views of one offer: an end-of-move popup, a panel in the store and a badge on the
 * store button. Each builder creates its scene objects in code and hands parts of the shared
 * StarterPackAssets to the components it attaches, so the views hold no copy of the offer's rules.
 * The popup writes its amounts again whenever it opens, while the store panel writes its contents
 * once, as it is built. In the store panel the handler comes before the countdown and the buy
 * button, which both take it, and a small component moves the list along with the panel's slot.
 */
#include "app/StarterPackView.hpp"

#include "ads/ui/UIText_NoAdsDuration.hpp"
#include "app/GameRoot.hpp"
#include "app/PopupParts.hpp"
#include "app/PowerUpIcon.hpp"
#include "app/ScreenParts.hpp"
#include "app/ShopPackViews.hpp"
#include "app/UiParts.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "progression/IAP_BuyButtonStarterPackPopup.hpp"
#include "progression/IAP_BuyButtonStarterPackShop.hpp"
#include "progression/UIText_CalculateStarterPackDiscount.hpp"
#include "progression/UI_DiscountBadgeHolder.hpp"
#include "progression/UI_IAPPack_Price.hpp"
#include "progression/UI_LocalizedPriceForPack.hpp"
#include "progression/UI_StarterPackCountdownText.hpp"
#include "progression/UI_StarterPackHandler.hpp"
#include "shell/GenericQueueablePopup.hpp"
#include "shell/ui/UISystem.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::UI::GenericQueueablePopup;
using Kestrion::Tallyworks::UI::QueueableScreen;
namespace ui = engine::ui;

// With the other end-of-move popups: over the game screen, under the generic popup.
constexpr int kSortingOrder = 10;

// The rows run down the panel by the middle number of each slot, from the title at 75 to the full
// price at 615, with the buy button at 715 in a height of 820. These are fixed places, so moving
// or enlarging one row means checking its neighbours.
constexpr engine::Vector2 kPanelSize{600, 820};
constexpr TextSlot kTitle{50, 75, 70};
constexpr TextSlot kText{30, 135, 44};
constexpr TextSlot kEndsIn{26, 495, 36};
constexpr TextSlot kTimeLeft{42, 540, 54};
constexpr TextSlot kFullPrice{28, 615, 40};
constexpr float kStrikeWidth = 260;
constexpr engine::Vector2 kBuySize{340, 104};
constexpr float kBuyFromTop = 715;

// The contents: the diamonds and the two power-ups side by side, their amounts under
// them, the ad-free days under the row.
constexpr float kItemsFromTop = 255;
// The outer items sit 170 to either side of the middle one; pictures 96 wide leave 74 between
// neighbours. An amount label is as wide as this spacing, so neighbouring labels meet without
// overlapping.
constexpr float kItemSpacing = 170;
constexpr float kItemEdge = 96;
constexpr float kAmountGap = 78;
constexpr float kAmountSize = 34;
constexpr TextSlot kNoAdsDays{28, 405, 40};

// The discount: a red ribbon stuck on the panel's top left corner, above the title.
constexpr engine::Vector2 kRibbonSize{130, 56};
constexpr engine::Vector2 kRibbonAt{76, -2};
constexpr float kRibbonTextSize = 30;

// The badge: a small red pill centred on the store button's top right corner, clear of
// its glyph.
constexpr engine::Vector2 kBadgeSize{74, 30};
// Counted from the button's top right corner, so the negative values move the badge 8 units left
// and 6 down.
constexpr engine::Vector2 kBadgeOffset{-8, -6};
constexpr float kBadgeTextSize = 18;
// The discount ribbon uses this colour too, so a change here shows in the popup, the store and the
// menu.
constexpr engine::Color kBadgeColor{0.91f, 0.26f, 0.24f, 1};

// The store's panel: a card in the offer's own violet over the list, its texts on the left, the
// countdown and the buy button on the right.
constexpr float kPanelSlotHeight = 230;
// The card is 20 units lower than the slot, which leaves 10 free above and 10 below it while the
// slot has its full height.
constexpr engine::Vector2 kCardSize{620, 210};
constexpr engine::Color kCardColor{70 / 255.0f, 58 / 255.0f, 110 / 255.0f, 1};
constexpr float kCardCornerRadius = 28;
// The card reaches 310 to each side of its middle. Texts 360 wide around -110 span -290 to 70, and
// a button 190 wide around 195 spans 100 to 290, so the columns stay 30 apart with 20 left at both
// edges.
constexpr float kCardTextsX = -110;
constexpr engine::Vector2 kCardTextRect{360, 44};
constexpr engine::Vector2 kCardBuySize{190, 84};
constexpr float kCardRightX = 195;
constexpr float kCollapseSeconds = 0.2f;

// Keeps the store's list under the panel's slot while the panel shows, whatever the
// slot's height is now (it shrinks as the panel collapses), and at the slot's top else.
class ListBelowSlot : public engine::Component {
public:
    // Keeps references to the slot, the panel and the list, so all three must live as long as this
    // component.
    ListBelowSlot(ui::RectTransform& slot, const SceneObject& panel, ui::RectTransform& list, float top)
        : _slot(slot), _panel(panel), _list(list), _top(top) {}

protected:
    unsigned Updates() const override { return kLateUpdate; }
    void LateUpdate() override {
        // The height counts only while the panel is active. With a top of 120 and a slot of 230
        // the list's upper edge lies at -350; a slot shrunk to 100 gives -220, and a hidden panel
        // gives -120.
        const float height = _panel.ActiveSelf() ? _slot.SizeDelta().y : 0;
        // Just the vertical part changes; x is read back and written again so that the list keeps
        // its right margin.
        _list.SetOffsetMax({_list.OffsetMax().x, -(_top + height)});
    }

private:
    ui::RectTransform& _slot;
    const SceneObject& _panel;
    ui::RectTransform& _list;
    float _top;
};

// The amount of `resource` among the rewards, 0 when it brings none.
int AmountOf(const std::vector<ResourceReward>& rewards, const Resource& resource) {
    // Resources are compared by address, so the caller must pass the very object the rewards point
    // to, not a copy. Several rewards of one resource add up: 500 and 100 diamonds give 600.
    int amount = 0;
    for (const ResourceReward& reward : rewards) {
        if (reward.resource == &resource) {
            amount += reward.amount;
        }
    }
    return amount;
}

// One item of the contents, `offset` units right of the middle: its picture, and the
// label of its amount, which the popup fills as it opens.
ui::Label& AddItem(SceneObject& panel, const std::string& name, float offset,
                   const std::function<void(SceneObject&)>& picture) {
    SceneObject& item = panel.CreateChild(name);
    // The position set after Centred shifts the item sideways. It writes both coordinates at once,
    // so the height has to be given again, negative because y grows upwards from the top edge.
    ui_parts::Centred(item, {kItemEdge, kItemEdge}, kItemsFromTop)
        .SetAnchoredPosition({offset, -kItemsFromTop});
    picture(item);
    // The amount is a child of the panel, not of the item, so it needs the same sideways offset to
    // stay under its picture.
    ui::Label& amount = ui_parts::AddLabelAt(panel, name + " Amount", kAmountSize, {kItemSpacing, 44},
                                             kItemsFromTop + kAmountGap);
    ui::RectTransform::Of(amount.Owner())->SetAnchoredPosition({offset, -(kItemsFromTop + kAmountGap)});
    amount.SetBold(true);
    return amount;
}

// The discount ribbon ("-70%") at the top left of `parent`; it hides while the pack has no
// full price to be measured against.
void AddDiscountRibbon(SceneObject& parent, StarterPackAssets& starter, engine::Vector2 at) {
    SceneObject& discount = parent.CreateChild("Discount");
    auto& discountRect = discount.AddComponent<ui::RectTransform>();
    // Both anchors lie on the parent's top left corner, so `at` counts from there and the ribbon
    // keeps its place whatever size the parent has.
    discountRect.SetAnchors({0, 1}, {0, 1});
    discountRect.SetSizeDelta(kRibbonSize);
    discountRect.SetAnchoredPosition(at);
    SceneObject& ribbon = discount.CreateChild("Ribbon");
    ui_parts::Stretched(ribbon);
    auto& ribbonImage = ribbon.AddComponent<ui::Image>();
    // A radius of half the height, 28 of 56, turns the short sides into half circles.
    ribbonImage.SetSprite(ui_parts::RoundedRect(kRibbonSize.y / 2));
    ribbonImage.SetColor(kBadgeColor);
    ribbonImage.SetRaycastTarget(false);
    ui::Label& percent = ui_parts::AddLabel(ribbon, "Percent", kRibbonTextSize, {0, 0}, {1, 1});
    percent.SetBold(true);
    // Added last because it takes the label and the ribbon made above. The format puts the signs
    // around the number, so 70 reads as -70%.
    discount.AddComponent<UIText_CalculateStarterPackDiscount>(starter.fullPricePack, percent, &ribbon,
                                                               "-{0}%");
}

} // namespace

// The UI system must exist before this runs, since root.Ui() is dereferenced while building; a
// null localization system is allowed for. The returned popup is a component of the canvas made
// here, so the reference is good only as long as that canvas.
QueueableScreen& BuildStarterPackPopup(engine::Scene& scene, GameRoot& root) {
    StarterPackAssets& starter = root.StarterPack();
    LocalizationSystem* localization = root.Localization();
    PopupFrame frame = AddPopupFrame(scene, "Starter Pack Popup", kSortingOrder, kPanelSize);
    // The price and buy components further down are given no pack in their constructors, so this
    // is where the panel is told which pack it shows.
    MakePackView(frame.panel, starter.pack);
    ui::Label& title = AddPanelTitle(frame.panel, kTitle);
    ui_parts::Localize(title, localization, "starter_pack_title", TextCase::UPPERCASE);
    ui_parts::Localize(AddPanelText(frame.panel, "Text", kText), localization, "starter_pack_text");

    // The ribbon hides without a discount; its holder stays, to take the popup's opening.
    AddDiscountRibbon(frame.panel, starter, kRibbonAt);

    CurrencyAssets& currencies = root.Currencies();
    const Resource& diamonds = root.Progress().diamonds;
    ui::Label& diamondAmount = AddItem(frame.panel, "Diamonds", -kItemSpacing, [](SceneObject& item) {
        ui::Label& gem = ui_parts::AddLabel(item, "Gem", kItemEdge * 0.8f, {0, 0}, {1, 1});
        gem.SetText("\u25C6");
        gem.SetColor(ui_parts::kDiamond);
    });
    diamondAmount.SetColor(ui_parts::kDiamond);
    ui::Label& hammerAmount =
        AddItem(frame.panel, "Hammers", 0, [](SceneObject& item) { AddHammerIcon(item, kItemEdge); });
    ui::Label& swapAmount =
        AddItem(frame.panel, "Swaps", kItemSpacing, [](SceneObject& item) { AddSwapIcon(item, kItemEdge); });
    ui::Label& noAdsDays = AddPanelText(frame.panel, "No Ads Days", kNoAdsDays);
    noAdsDays.SetColor(ui_parts::kGold);
    // The lambda below captures this reference, which names the pack inside StarterPackAssets and
    // not a local object, so it can still be called after this function has returned.
    IAP_StarterPack& pack = starter.pack;
    // The duration text takes the localization system by reference, so without one the label gets
    // no such component. The days are read through a callback rather than passed as a number,
    // while the bonus text is looked up once, here.
    if (localization != nullptr) {
        noAdsDays.Owner().AddComponent<UIText_NoAdsDuration>(
            *localization, noAdsDays, [&pack] { return std::optional<int>(pack.DaysNoAds()); },
            TextCase::AsIs, localization->Localize("iap_no_ads_bonus"));
    }

    ui::Label& endsIn = AddPanelText(frame.panel, "Ends In", kEndsIn);
    endsIn.SetColor({1, 1, 1, 0.7f});
    ui_parts::Localize(endsIn, localization, "starter_pack_ends_in", TextCase::UPPERCASE);
    ui::Label& timeLeft = AddPanelText(frame.panel, "Time Left", kTimeLeft);
    timeLeft.SetBold(true);
    timeLeft.Owner().AddComponent<UI_StarterPackPopupCountdownText>(localization, starter.handler, timeLeft,
                                                                    *root.Ui());

    ui::Label& fullPrice = AddPanelText(frame.panel, "Full Price", kFullPrice);
    fullPrice.SetColor({1, 1, 1, 0.6f});
    fullPrice.Owner().AddComponent<UI_LocalizedPriceForPack>(localization, starter.fullPricePack, fullPrice,
                                                             "starter_pack_full_price");
    // The strike is an image of its own, 3 units high, placed at the full price's distance from
    // the top, so it follows when that slot is moved. It ignores presses, being mere decoration.
    SceneObject& strike = frame.panel.CreateChild("Full Price Strike");
    ui_parts::Centred(strike, {kStrikeWidth, 3}, kFullPrice.fromTop);
    auto& strikeImage = strike.AddComponent<ui::Image>();
    strikeImage.SetColor({1, 1, 1, 0.6f});
    strikeImage.SetRaycastTarget(false);

    ui_parts::ButtonParts buy =
        ui_parts::AddButton(frame.panel, "Buy Button", kBuySize, kBuyFromTop, ui_parts::kGreen);
    buy.caption.Owner().AddComponent<UI_IAPPack_Price>(buy.caption);
    // The shop's panel takes its state as the store opens, so the popup tells none.
    auto& buyButton = buy.object.AddComponent<IAP_BuyButtonStarterPackPopup>(ShopBuyButtonWiring(root),
                                                                             *root.Ui(), nullptr);
    buy.button.OnClick().Add([&buyButton] { buyButton.Buy(); });
    AddClickSound(buy.button, root);

    UISystem* system = root.Ui();
    // The cross does not hide the canvas itself but asks the UI system to go back, so the system
    // takes part in the closing.
    AddCloseCross(frame.panel, root, [system] { system->OnBack(); });
    auto& popup = frame.canvas.AddComponent<GenericQueueablePopup>(PopupSettings(root, starter.popup));
    // The opening handler runs long after this function has returned, so it gets its own copy of
    // these pointers instead of references to the locals.
    struct Shown {
        StarterPackHandler* handler;
        IAP_StarterPack* pack;
        SceneObject* endsIn;
        std::array<std::pair<ui::Label*, const Resource*>, 3> amounts;
    };
    // The diamonds must stay first, because the handler below shows the first resource without a
    // multiplication sign.
    const Shown shown{&starter.handler,
                      &pack,
                      &endsIn.Owner(),
                      {{{&diamondAmount, &diamonds},
                        {&hammerAmount, &currencies.hammers},
                        {&swapAmount, &currencies.swaps}}}};
    popup.onOpen().Add([shown] {
        // An offer without a time limit has no end to tell of.
        shown.endsIn->SetActive(shown.handler->HasTimeLimit());
        // A fetch may have changed what the pack holds.
        for (const auto& [label, resource] : shown.amounts) {
            // With 500 diamonds and 3 hammers the labels read "500" and "× 3". A resource the pack
            // does not bring is written as 0, and its picture stays.
            const std::string amount = std::to_string(AmountOf(shown.pack->Rewards(), *resource));
            label->SetText(resource == shown.amounts.front().second ? amount : "\u00D7 " + amount);
        }
    });
    return popup;
}

void AddStarterPackPanel(SceneObject& content, ui::RectTransform& list, float top, GameRoot& root) {
    StarterPackAssets& starter = root.StarterPack();
    LocalizationSystem* localization = root.Localization();
    // Three layers share the work: the slot holds the place in the content and carries the
    // components, the panel inside it is what gets shown or hidden, and the card is the visible
    // part.
    SceneObject& slot = content.CreateChild("Starter Pack Slot");
    auto& slotRect = ui_parts::TopAnchored(slot);
    // Replaces the anchors with ones spanning the content's whole width, which is why the size
    // below gives 0 for x: no wider or narrower than the content.
    slotRect.SetAnchors({0, 1}, {1, 1});
    slotRect.SetSizeDelta({0, kPanelSlotHeight});
    slotRect.SetAnchoredPosition({0, -top});
    SceneObject& panel = slot.CreateChild("Panel");
    ui_parts::Stretched(panel);
    SceneObject& card = panel.CreateChild("Card");
    auto& cardRect = card.AddComponent<ui::RectTransform>();
    // Anchored to a single point, the card keeps its fixed size in the middle of the panel instead
    // of stretching with it.
    cardRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    cardRect.SetSizeDelta(kCardSize);
    auto& image = card.AddComponent<ui::Image>();
    image.SetSprite(ui_parts::RoundedRect(kCardCornerRadius));
    image.SetColor(kCardColor);
    MakePackView(card, starter.pack);

    const auto addText = [&card](std::string name, float size, float x, float fromTop) -> ui::Label& {
        ui::Label& label = ui_parts::AddLabelAt(card, std::move(name), size, kCardTextRect, fromTop);
        ui::RectTransform::Of(label.Owner())->SetAnchoredPosition({x, -fromTop});
        label.SetAutoSize(true);
        // Long translations shrink to fit the rectangle, down to half the wanted size: a title of
        // 38 may go down to 19.
        label.SetFontSizeRange(size / 2, size);
        return label;
    };
    ui::Label& title = addText("Title", 38, kCardTextsX, 45);
    title.SetBold(true);
    title.SetColor(ui_parts::kGold);
    ui_parts::Localize(title, localization, "starter_pack_title", TextCase::UPPERCASE);
    ui::Label& contents = addText("Contents", 26, kCardTextsX, 100);
    ui::Label& fullPrice = addText("Full Price", 24, kCardTextsX, 150);
    fullPrice.SetColor({1, 1, 1, 0.6f});
    fullPrice.Owner().AddComponent<UI_LocalizedPriceForPack>(localization, starter.fullPricePack, fullPrice,
                                                             "starter_pack_full_price");

    ui::Label& timeLeft = addText("Time Left", 26, kCardRightX, 50);
    // The common text width of 360 around 195 would reach 375, past the card's edge at 310. At 210
    // the countdown ends at 300.
    ui::RectTransform::Of(timeLeft.Owner())->SetSizeDelta({kCardBuySize.x + 20, 40});

    AddDiscountRibbon(card, starter, {36, 8});

    ui_parts::ButtonParts buy = ui_parts::AddButton(card, "Buy Button", kCardBuySize, 130, ui_parts::kGreen);
    ui::RectTransform::Of(buy.object)->SetAnchoredPosition({kCardRightX, -130});
    buy.caption.Owner().AddComponent<UI_IAPPack_Price>(buy.caption);

    // It sits on the slot, outside the panel it controls, so hiding the panel does not switch off
    // the object that carries it. The countdown and the buy button below need a reference to it,
    // so it has to be added before them.
    auto& handler = slot.AddComponent<UI_StarterPackHandler>(
        UI_StarterPackHandlerBase::Parts{.starterPackPanel = panel,
                                         .content = *ui::RectTransform::Of(panel),
                                         .scaleDuration = kCollapseSeconds},
        UI_StarterPackHandler::Settings{.starterPackDuration = starter.duration,
                                        .starterPackHandler = starter.handler,
                                        .purchasesCount = starter.purchasesCount,
                                        .countdownText = &timeLeft.Owner(),
                                        .checkPurchasesCount = false});
    timeLeft.Owner().AddComponent<UI_StarterPackCountdownText>(localization, starter.handler, timeLeft,
                                                               &handler);
    auto& buyButton =
        buy.object.AddComponent<IAP_BuyButtonStarterPackShop>(ShopBuyButtonWiring(root), handler);
    buy.button.OnClick().Add([&buyButton] { buyButton.Buy(); });
    AddClickSound(buy.button, root);
    // Must get the same `top` the slot was placed with, or the list would leave a gap under the
    // panel or slide beneath it.
    slot.AddComponent<ListBelowSlot>(slotRect, panel, list, top);

    // What the pack holds, in one line; the main scene is built after the fetch.
    const std::vector<ResourceReward>& rewards = starter.pack.Rewards();
    contents.SetText("\u25C6 " + std::to_string(AmountOf(rewards, root.Progress().diamonds)) + "   \u2692 " +
                     std::to_string(AmountOf(rewards, root.Currencies().hammers)) + "   \u21C4 " +
                     std::to_string(AmountOf(rewards, root.Currencies().swaps)));
}

void AddStarterPackBadge(SceneObject& storeButton, GameRoot& root) {
    StarterPackAssets& starter = root.StarterPack();
    SceneObject& badge = storeButton.CreateChild("Starter Pack Badge");
    auto& rect = badge.AddComponent<ui::RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetSizeDelta(kBadgeSize);
    rect.SetAnchoredPosition(kBadgeOffset);
    auto& pill = badge.AddComponent<ui::Image>();
    pill.SetSprite(ui_parts::RoundedRect(kBadgeSize.y / 2));
    pill.SetColor(kBadgeColor);
    // The pill covers a corner of the store button, so it must let presses through to it.
    pill.SetRaycastTarget(false);
    ui::Label& text = ui_parts::AddLabel(badge, "Text", kBadgeTextSize, {0, 0}, {1, 1});
    text.SetBold(true);
    ui_parts::Localize(text, root.Localization(), "starter_pack_badge", TextCase::UPPERCASE);
    // The holder goes on the button and not on the badge, so it stays on an active object while
    // the badge is hidden.
    storeButton.AddComponent<UI_DiscountBadgeHolder>(starter.handler, starter.purchasesCount, badge);
}

} // namespace app
