/*
 * Builds the two-place power-up bar under the board and the overlay shown while a power-up is in
 * use. The bar comes first, with its buttons' board controllers still null; BuildPowerUps later
 * hands the controller to the hammer and to both swaps, then builds the overlay around it. A click
 * goes to a button's helper, or to the video swap itself, and their use callback activates the
 * shared usePowerUp state, with which the overlay's popup is set up. The hammer's swing reports
 * its end to its effects object, which carries the use on, while Cancel resumes the game and steps
 * the UI back.
 */
#include "app/PowerUpViews.hpp"

#include "app/GameRoot.hpp"
#include "app/PopupViews.hpp"
#include "app/PowerUpIcon.hpp"
#include "app/RewardedAds.hpp"
#include "app/ShopRedirect.hpp"
#include "app/UiParts.hpp"
#include "board/BoardController.hpp"
#include "board/powerup/BuyPowerUpButton.hpp"
#include "board/powerup/BuyPowerUpOrWatchAdButton.hpp"
#include "board/powerup/HammerPowerUpEffects.hpp"
#include "board/powerup/SwapPowerUpEffects.hpp"
#include "board/powerup/UsePowerUpButtonHelper.hpp"
#include "board/powerup/UsePowerUpsPopup.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/fx/Animator.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/ui/BackButtonObject.hpp"
#include "shell/ui/UISystem.hpp"
#include "shell/widgets/SwitchPowerUpButtons.hpp"

#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::Board::BoardController;
using Kestrion::Tallyworks::Board::PowerUp::HammerPowerUpEffects;
using Kestrion::Tallyworks::Board::PowerUp::PowerUpType;
using Kestrion::Tallyworks::Board::PowerUp::SwapPowerUpEffects;
using Kestrion::Tallyworks::UI::BuyPowerUpButton;
using Kestrion::Tallyworks::UI::BuyPowerUpOrWatchAdButton;
using Kestrion::Tallyworks::UI::PowerUpAnimationDetails;
using Kestrion::Tallyworks::UI::PowerUpButtonBase;
using Kestrion::Tallyworks::UI::UsePowerUpButtonHelper;
using Kestrion::Tallyworks::UI::UsePowerUpsPopup;
namespace ui = engine::ui;

// The bar under the board: two square buttons side by side.
constexpr float kBarHeight = 150;
// The bar's width and the buttons' places both come from this edge and the spacing: 126 + 60 + 126
// = 312 wide, with centres (126 + 60) / 2 = 93 either side of the middle. The outer edges then
// fall at 156, exactly the bar's ends.
constexpr float kButtonEdge = 126;
constexpr float kButtonSpacing = 60;
constexpr float kIconEdge = 78;
constexpr engine::Vector2 kBadgeSize{92, 40};
constexpr float kBadgeFontSize = 26;
constexpr engine::Color kButtonColor{60 / 255.0f, 68 / 255.0f, 112 / 255.0f, 1};
constexpr engine::Color kButtonDisabledColor{40 / 255.0f, 45 / 255.0f, 72 / 255.0f, 1};
constexpr engine::Color kBadgeColor{24 / 255.0f, 28 / 255.0f, 48 / 255.0f, 1};

// The overlay: a panel over the header that names the power-up, with the way back.
constexpr int kOverlaySortingOrder = 12;
// It covers the header and the level bar only: every row of the board stays in reach.
constexpr float kOverlayHeight = 104;
constexpr engine::Color kOverlayColor{44 / 255.0f, 52 / 255.0f, 92 / 255.0f, 0.96f};
constexpr float kOverlayTitleSize = 32;
constexpr float kOverlayIconEdge = 64;
constexpr engine::Vector2 kCancelSize{170, 60};
constexpr float kOverlayInset = 16;
// The blow over the chosen block: raised, struck, lifted again.
constexpr float kBlowEdge = 120;
constexpr float kBlowDuration = 0.45f;
constexpr const char* kBlowClip = "blow";

// A badge at the button's lower edge: the owned count, the price or the video's sign.
ui::Label& AddBadge(SceneObject& button, std::string name, engine::Color color) {
    // The badge is centred on the button's bottom edge, so half of its 40 units hang below it.
    // Every badge of a button gets this same place, so they cover one another and only one can be
    // read at a time.
    SceneObject& badge = button.CreateChild(std::move(name));
    auto& rect = badge.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetSizeDelta(kBadgeSize);
    auto& image = badge.AddComponent<ui::Image>();
    image.SetSprite(ui_parts::RoundedRect(kBadgeSize.y / 2));
    image.SetColor(kBadgeColor);
    image.SetRaycastTarget(false);
    ui::Label& label = ui_parts::AddLabel(badge, "Text", kBadgeFontSize, {0, 0}, {1, 1});
    label.SetBold(true);
    label.SetColor(color);
    return label;
}

// What the button components need from one bar button. The members are references to objects and
// components of the scene, so the struct itself may be a short-lived local. Here amount and cost
// are the whole badges, not their labels: switching one off takes its dark pill away with the
// text.
struct BarButton {
    SceneObject& object;
    ui::Button& button;
    ui::Image& image;
    SceneObject& amount;
    SceneObject& cost;
};

BarButton AddBarButton(ui::RectTransform& bar, const char* name, float x, void (*icon)(SceneObject&, float),
                       Resource_SoftCurrency& owned, IntVariable& price) {
    SceneObject& object = bar.Owner().CreateChild(name);
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta({kButtonEdge, kButtonEdge});
    // Raised by a quarter of the badge's height to centre the button together with the badge
    // hanging from it. The button spans -53 to 73 and the badge reaches down to -73, so the pair
    // takes 146 of the bar's 150 units.
    rect.SetAnchoredPosition({x, kBadgeSize.y / 4});
    auto& image = object.AddComponent<ui::Image>();
    image.SetSprite(ui_parts::RoundedRect(kButtonEdge * 0.28f));
    auto& button = object.AddComponent<ui::Button>();
    icon(object, kIconEdge);
    ui::Label& amount = AddBadge(object, "Amount", ui_parts::kGold);
    ui_parts::ShowVariable(amount, owned, "\u00D7 ");
    ui::Label& cost = AddBadge(object, "Cost", ui_parts::kDiamond);
    ui_parts::ShowVariable(cost, price, "\u25C6 ");
    // A label's parent is the badge made by AddBadge, so these two yield the pills. Putting
    // another object between pill and label would make them point at the wrong thing.
    return {object, button, image, *amount.Owner().Parent(), *cost.Owner().Parent()};
}

// Takes the addresses of what the struct refers to, not of the struct, so the result stays valid
// after the caller's BarButton is gone. It does depend on the button's scene object staying alive.
PowerUpButtonBase::Parts ButtonParts(const BarButton& bar,
                                     Kestrion::Tallyworks::Board::PowerUp::AbstractPowerUp& p,
                                     BoolVariable* usable) {
    return {.powerUp = &p,
            .enabledColor = kButtonColor,
            .disabledColor = kButtonDisabledColor,
            .button = &bar.button,
            .amountText = &bar.amount,
            .costText = &bar.cost,
            .image = &bar.image,
            .connectedVariable = usable};
}

void StartOverlay(UIStateBase& state) {
    state.Activate();
}

// A button paid from its count or in diamonds, through its helper; a table of tiers, when
// given, sets its price by the highest block.
UsePowerUpButtonHelper& AddBuyButton(GameRoot& root, const BarButton& bar,
                                     Kestrion::Tallyworks::Board::PowerUp::AbstractPowerUp& powerUp,
                                     PowerUpType type, PowerUpPriceVariable_Configurable* tiers,
                                     IntVariable* tieredCost) {
    // Two components share the work: the helper takes the clicks, and BuyPowerUpButton holds the
    // look and the price. The helper has to exist first, because the price component is given its
    // address. Its controller stays null until BuildPowerUps sets it on the returned reference.
    // The callbacks hold root and its power-ups by reference, so both must outlive the button.
    PowerUpAssets& powerUps = root.PowerUps();
    BoardAssets& board = root.Board();
    auto& helper = bar.object.AddComponent<UsePowerUpButtonHelper>(UsePowerUpButtonHelper::References{
        .boardController = nullptr,
        .gameStateVariable = &board.gameState,
        .tutorialInProgress = &root.Tutorial().tutorialInProgress,
        .powerUpType = type,
        .onUsePowerUpEvent = [&powerUps] { StartOverlay(powerUps.usePowerUp); },
        .onRedirectToShopEvent = [&root] { OpenShop(root); }});
    bar.button.OnClick().Add(engine::Bind<&UsePowerUpButtonHelper::OnClick>(&helper));
    // Tiers and tiered cost go together: the hammer passes both, the paid swap passes null for
    // both and keeps the plain price its Cost badge shows.
    bar.object.AddComponent<BuyPowerUpButton>(
        ButtonParts(bar, powerUp, nullptr),
        BuyPowerUpButton::Pricing{.priceVariable = tiers,
                                  .buttonHelper = &helper,
                                  .dynamicCostVariable = tieredCost,
                                  .currentMaxValue = &board.currentMaxValue});
    return helper;
}

PowerUpBar AddBarButtons(GameRoot& root, ui::RectTransform& bar) {
    PowerUpAssets& powerUps = root.PowerUps();
    CurrencyAssets& currencies = root.Currencies();
    BoardAssets& board = root.Board();
    const float offset = (kButtonEdge + kButtonSpacing) / 2;

    // The same hammerCost feeds the Cost badge and goes to the price component as its dynamic
    // cost, so the price shown and the tiered price are one variable. Passing different ones would
    // let them drift apart.
    BarButton hammer = AddBarButton(bar, "Hammer Button", -offset, &AddHammerIcon, currencies.hammers,
                                    currencies.hammerCost);
    UsePowerUpButtonHelper& hammerHelper = AddBuyButton(root, hammer, powerUps.hammer, PowerUpType::Hammer,
                                                        &powerUps.hammerPrices, &currencies.hammerCost);

    // Two swaps in one place, one shown at a time by the remote switch: one that also
    // takes a video, one paid in diamonds alone.
    BarButton swap =
        AddBarButton(bar, "Swap Button", offset, &AddSwapIcon, currencies.swaps, currencies.swapCost);
    // A third badge in the same place as Amount and Cost. The swap component receives the badge
    // object, not this label, so it can switch the whole sign.
    ui::Label& adSign = AddBadge(swap.object, "Watch Ad", ui_parts::kGreen);
    adSign.SetText("\u25B6");
    // Unlike the other two buttons, this one has no separate helper: the component takes its
    // clicks itself and gets the ads and a message popup in place of the shop redirect.
    auto& swapButton = swap.object.AddComponent<BuyPowerUpOrWatchAdButton>(
        ButtonParts(swap, powerUps.swap, nullptr),
        BuyPowerUpOrWatchAdButton::Wiring{
            .ads = RewardedAdsOf(root),
            .powerUpType = PowerUpType::SwapBlocks,
            .boardController = nullptr,
            .gameStateVariable = &board.gameState,
            .tutorialInProgress = &root.Tutorial().tutorialInProgress,
            .watchAdIcon = adSign.Owner().Parent(),
            .genericPopupEvent =
                [&root](std::string title, std::string text) {
                    ShowMessage(root, std::move(title), std::move(text));
                },
            .onUsePowerUpEvent = [&powerUps] { StartOverlay(powerUps.usePowerUp); }});
    swap.button.OnClick().Add(engine::Bind<&BuyPowerUpOrWatchAdButton::OnClick>(&swapButton));

    // Placed at the same offset as the video swap and drawn from the same count and price, so the
    // bar keeps its two places whichever of them is shown.
    BarButton paidSwap = AddBarButton(bar, "Swap Button Without Ad", offset, &AddSwapIcon, currencies.swaps,
                                      currencies.swapCost);
    // The swap's price is one remote value, not a table of tiers.
    UsePowerUpButtonHelper& paidSwapHelper =
        AddBuyButton(root, paidSwap, powerUps.swap, PowerUpType::SwapBlocks, nullptr, nullptr);

    // Added once both swaps exist, as it keeps pointers to their objects. The order of the lists
    // matters: the video swap goes in the first and the paid one in the second, and exchanging
    // them would reverse the remote switch.
    bar.Owner().AddComponent<SwitchPowerUpButtons>(powerUps.watchAdForPower,
                                                   std::vector<SceneObject*>{&swap.object},
                                                   std::vector<SceneObject*>{&paidSwap.object});
    return {bar, hammerHelper, swapButton, paidSwapHelper};
}

// The hammer's blow: a hammer over the chosen block that swings down once; the use goes on
// when the swing ends.
HammerPowerUpEffects& AddHammerBlow(SceneObject& content) {
    // The effects component sits on an object of its own, which stays active, because the hammer's
    // picture starts hidden and is hidden again after each blow.
    SceneObject& effects = content.CreateChild("Hammer Effects");
    effects.AddComponent<ui::RectTransform>();
    SceneObject& blow = content.CreateChild("Hammer Blow", false);
    auto& rect = blow.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta({kBlowEdge, kBlowEdge});
    // The swing turns about a point 0.2 * 120 = 24 units in from the left and bottom edges, not
    // about the centre, so the head travels along a wider arc.
    rect.SetPivot({0.2f, 0.2f});
    AddHammerIcon(blow, kBlowEdge);
    auto& animator = blow.AddComponent<engine::fx::Animator>();
    animator.AddClip(
        {.name = kBlowClip,
         .length = kBlowDuration,
         .loop = false,
         .steps =
             [&rect](engine::tween::Sequence& sequence) {
                 // These angles add to the 35 degrees the icon is already tilted by: the hammer
                 // starts at -15 on screen, swings to 65 and settles at 35. The start is set
                 // outright, so it doesn't depend on where the last swing ended. The two turns
                 // take 0.27 s and 0.18 s, together the clip's 0.45 s; keep their shares adding up
                 // to 1.
                 rect.SetLocalEulerAngles({0, 0, -50});
                 sequence.Append(engine::tween::DOLocalRotate(rect, {0, 0, 30}, kBlowDuration * 0.6f));
                 sequence.Append(engine::tween::DOLocalRotate(rect, {0, 0, 0}, kBlowDuration * 0.4f));
             },
         .events = {}});
    animator.SetDefaultClip(kBlowClip);
    auto& hammer = effects.AddComponent<HammerPowerUpEffects>(HammerPowerUpEffects::Events{}, &animator);
    // The picture is hidden before the effects are told, so the hammer is already gone when the
    // use goes on. The clip's name is ignored because this animator has just one. Without this
    // handler nothing here would call OnAnimationFinish.
    animator.ClipEnded().Add([&hammer, &blow](const std::string&) {
        blow.SetActive(false);
        hammer.OnAnimationFinish();
    });
    return hammer;
}

// The cancel handler keeps a reference to the controller and the popup a pointer to it, so the
// controller must live at least as long as this canvas.
void BuildOverlay(engine::Scene& scene, GameRoot& root, BoardController& controller) {
    PowerUpAssets& powerUps = root.PowerUps();
    SceneObject& canvas = ui_parts::AddCanvas(scene, "Use Power Up Overlay", kOverlaySortingOrder).Owner();
    SceneObject& content = ui_parts::AddContent(canvas);
    SceneObject& panel = content.CreateChild("Panel");
    auto& panelRect = ui_parts::TopAnchored(panel);
    // Replaces the anchors from TopAnchored with ones that span the full width; the zero width in
    // the size delta then means exactly as wide as the parent.
    panelRect.SetAnchors({0, 1}, {1, 1});
    panelRect.SetSizeDelta({0, kOverlayHeight});
    auto& image = panel.AddComponent<ui::Image>();
    image.SetColor(kOverlayColor);
    // The picture on the left, the title beside it, the cancel on the right.
    ui::Label& title = ui_parts::AddLabel(panel, "Title", kOverlayTitleSize, {0.14f, 0}, {0.74f, 1});
    title.SetBold(true);
    title.SetColor(ui_parts::kGold);
    title.SetWordWrapping(true);
    // A long translated name first has room to wrap and may then shrink from 32 down to 16 units,
    // rather than run into the cancel button.
    title.SetAutoSize(true);
    title.SetFontSizeRange(kOverlayTitleSize / 2, kOverlayTitleSize);

    UISystem* system = root.Ui();
    ui_parts::ButtonParts cancel =
        ui_parts::AddButton(panel, "Cancel Button", kCancelSize, 0, ui_parts::kQuiet);
    auto& cancelRect = *ui::RectTransform::Of(cancel.object);
    cancelRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    // Measured from the panel's right edge to the button's centre: -16 - 170 / 2 = -101, which
    // leaves a gap of 16.
    cancelRect.SetAnchoredPosition({-kOverlayInset - kCancelSize.x / 2, 0});
    ui_parts::Localize(cancel.caption, root.Localization(), "cancel", TextCase::UPPERCASE);
    cancel.button.OnClick().Add([&controller, system] {
        controller.ResumeGame(false);
        system->OnBack();
    });
    AnswerBackKey(cancel.object, root);

    // Makes a picture hidden, with its centre 16 + 64 / 2 = 48 units from the left edge. Both
    // pictures share that place, so only the one for the chosen power-up should be switched on.
    const auto picture = [&panel](const char* name, void (*icon)(SceneObject&, float)) {
        SceneObject& holder = panel.CreateChild(name, false);
        auto& rect = holder.AddComponent<ui::RectTransform>();
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetSizeDelta({kOverlayIconEdge, kOverlayIconEdge});
        rect.SetAnchoredPosition({kOverlayInset + kOverlayIconEdge / 2, 0});
        icon(holder, kOverlayIconEdge);
        return &holder;
    };
    HammerPowerUpEffects& hammer = AddHammerBlow(content);
    SceneObject& swapEffects = content.CreateChild("Swap Effects");
    swapEffects.AddComponent<ui::RectTransform>();
    auto& swap = swapEffects.AddComponent<SwapPowerUpEffects>(SwapPowerUpEffects::Events{}, nullptr, nullptr);

    // Added last, since it takes the addresses of the title, the pictures and both effects
    // objects. Each entry ties together a currency's name key, its picture and its effects; a
    // mismatch would show one power-up's name while running the other's effects.
    canvas.AddComponent<UsePowerUpsPopup>(
        PopupSettings(root, powerUps.usePowerUp),
        UsePowerUpsPopup::Parts{
            .boardController = &controller,
            .powerUpAnimationDetails = {{root.Currencies().hammers.LocalizationKey(),
                                         picture("Hammer Picture", &AddHammerIcon), nullptr, &hammer},
                                        {root.Currencies().swaps.LocalizationKey(),
                                         picture("Swap Picture", &AddSwapIcon), nullptr, &swap}},
            .localizationSystem = root.Localization(),
            .powerUpTitle = &title,
            .onOpenedEvent = {},
            .onClosedEvent = {}});
}

} // namespace

PowerUpBar AddPowerUpBar(SceneObject& gameCanvas, GameRoot& root) {
    SceneObject& bar = gameCanvas.CreateChild("Power Ups");
    auto& rect = ui_parts::TopAnchored(bar);
    rect.SetSizeDelta({2 * kButtonEdge + kButtonSpacing, kBarHeight});
    return AddBarButtons(root, rect);
}

void BuildPowerUps(engine::Scene& scene, GameRoot& root, const PowerUpBar& bar, BoardController& controller) {
    // The wiring has to be in place before the board starts. Both swaps get the controller,
    // including the one not shown, because the remote switch decides which of them the player can
    // press.
    controller.PowerUpsController().SetWiring({.powerUps = &root.PowerUps().powerUps, .uiSystem = root.Ui()});
    bar.hammer.SetBoardController(&controller);
    bar.swap.SetBoardController(&controller);
    bar.paidSwap.SetBoardController(&controller);
    BuildOverlay(scene, root, controller);
}

} // namespace app
