/*
 * Assembles the store, the leaderboard, the no-video popup and the menu's button row in a scene,
 * and calls the builders of the other popups. A builder here creates its widgets first and adds
 * the behaviour component last, because that component takes pointers to them. Opening goes
 * through shared states: the store button activates the same state that the store's behaviour was
 * given. BuildMenuScreens returns a callback of the kind AddMenuScreenButtons takes for its
 * next-goal button. The UI system must exist before either of them runs.
 */
#include "app/MenuScreensView.hpp"

#include "ads/AdsSystem.hpp"
#include "ads/NoAdsHandler.hpp"
#include "ads/ui/UIBehaviour_WatchAdForPowerUpErrorPopup.hpp"
#include "ads/ui/UIText_NoAdsDuration.hpp"
#include "ads/ui/UIText_NoAdsTimer.hpp"
#include "ads/ui/UI_RemoveAdsContentHandler.hpp"
#include "app/GameRoot.hpp"
#include "app/NextGoalView.hpp"
#include "app/PopupViews.hpp"
#include "app/RewardFlyInView.hpp"
#include "app/ScreenParts.hpp"
#include "app/SettingsView.hpp"
#include "app/ShopPackViews.hpp"
#include "app/StarterPackView.hpp"
#include "app/StoreConfirmationCard.hpp"
#include "app/UiParts.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "progression/UI_IAPPack.hpp"
#include "shell/LeaderboardBehaviour.hpp"
#include "shell/NextGoalPopupController.hpp"
#include "shell/StoreScreen.hpp"
#include "shell/ui/UISystem.hpp"
#include "shell/widgets/CanvasGroupOpacityController.hpp"
#include "shell/widgets/GlobalInputBlocker.hpp"

#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::UI::NextGoalPopupController;
using Kestrion::Tallyworks::UI::StoreScreen;
using Kestrion::Tallyworks::UI::StoreScreenSettings;
namespace ui = engine::ui;

// Full screens over the menu, under every popup.
constexpr int kScreenSortingOrder = 2;

// The store's rows: cards down the screen.
constexpr engine::Color kCardColor{56 / 255.0f, 66 / 255.0f, 116 / 255.0f, 1};
constexpr float kCardCornerRadius = 28;
constexpr float kCardWidth = 620;
constexpr float kCardTextMargin = 30;
// The list lies under the header; its rows stand in a column and close up over the rows
// that are hidden.
constexpr float kListTopGap = 10;
constexpr float kListBottomGap = 30;
constexpr ui::Padding kRowsPadding{.left = 0, .right = 0, .top = 15, .bottom = 30};
constexpr float kRowSpacing = 20;
constexpr float kAdsCardHeight = 150;
constexpr float kNoAdsCardHeight = 190;
constexpr float kScrollbarWidth = 8;
constexpr engine::Color kScrollbarColor{1, 1, 1, 0.25f};
constexpr float kCardTitleSize = 36;
constexpr float kCardTextSize = 26;
constexpr engine::Vector2 kRemoveAdsBuySize{190, 56};

constexpr float kErrorGlyphFromTop = 470;
constexpr float kErrorGlyphSize = 120;
constexpr float kErrorTextFromTop = 620;
constexpr engine::Vector2 kErrorTextSize{600, 160};

// The no-video popup sits with the other end-of-move popups.
constexpr int kWatchAdErrorSortingOrder = 10;
constexpr engine::Vector2 kWatchAdErrorPanelSize{560, 400};
constexpr TextSlot kWatchAdErrorTitle{44, 70, 64};
constexpr TextSlot kWatchAdErrorText{30, 180, 110};
constexpr engine::Vector2 kOkButtonSize{240, 92};
constexpr float kOkButtonFromTop = 320;

// The menu's round buttons: a glyph on a disc with its name under it.
constexpr float kMenuButtonEdge = 96;
constexpr float kMenuButtonsFromTop = 1110;
constexpr float kMenuButtonSpacing = 160;
constexpr float kMenuCaptionGap = 70;
constexpr engine::Vector2 kMenuCaptionRect{150, 36};
constexpr float kMenuCaptionSize = 24;
constexpr float kMenuGlyphSize = 46;

// Adds a label that shrinks to fit its rect, down to half the given size, so a long translation of
// a 36-point title may drop to 18 before it runs out of room.
ui::Label& AddText(SceneObject& parent, std::string name, float size, engine::Vector2 rectSize,
                   float fromTop) {
    ui::Label& label = ui_parts::AddLabelAt(parent, std::move(name), size, rectSize, fromTop);
    label.SetAutoSize(true);
    label.SetFontSizeRange(size / 2, size);
    return label;
}

// Gives the store and the leaderboard the same sorting order and header; the caller fills in the
// content and adds the behaviour to the canvas.
ScreenParts AddMenuScreen(engine::Scene& scene, GameRoot& root, std::string name, std::string titleKey) {
    const ScreenParts screen = app::AddScreen(scene, std::move(name), kScreenSortingOrder);
    AddScreenHeader(screen.content, root, std::move(titleKey));
    return screen;
}

// Makes a card of fixed width for the store's list. The zero offset is just a starting place,
// since the column's layout group positions the rows.
SceneObject& AddCard(SceneObject& parent, std::string name, float height) {
    SceneObject& card = parent.CreateChild(std::move(name));
    ui_parts::Centred(card, {kCardWidth, height}, 0);
    auto& image = card.AddComponent<ui::Image>();
    image.SetSprite(ui_parts::RoundedRect(kCardCornerRadius));
    image.SetColor(kCardColor);
    return card;
}

// The text area of a card: 620 less a margin of 30 on both sides leaves 560.
constexpr engine::Vector2 CardText(float height) {
    return {kCardWidth - 2 * kCardTextMargin, height};
}

// The offer to remove ads for good, or, while an ad-free period runs, its time left.
SceneObject& AddNoAdsCard(SceneObject& list, GameRoot& root) {
    AdsAssets& ads = root.Ads();
    SceneObject& card = AddCard(list, "No Ads Row", kNoAdsCardHeight);
    // The offer and the time left are two full-size children of one card, so switching between
    // them leaves the row's height, and with it the list, unchanged.
    SceneObject& offer = card.CreateChild("Remove Ads");
    ui_parts::Stretched(offer);
    ui::Label& title = AddText(offer, "Title", kCardTitleSize, CardText(50), 45);
    title.SetBold(true);
    ui_parts::Localize(title, root.Localization(), "remove_ads", TextCase::UPPERCASE);
    ui::Label& duration = AddText(offer, "Duration", kCardTextSize + 4, CardText(40), 100);
    duration.SetColor(ui_parts::kGold);
    // The pack may be absent; the offer then keeps its title and duration label but gets no pack
    // view and no buy button.
    if (ShopAssets& shop = root.Shop(); shop.removeAdsPack) {
        MakePackView(offer, *shop.removeAdsPack);
        ui_parts::ButtonParts buy =
            ui_parts::AddButton(offer, "Buy Button", kRemoveAdsBuySize, 150, ui_parts::kGreen);
        MakeBuyButton(buy.button, buy.caption, root);
    }

    // This half carries the same title as the offer, with the remaining time in place of the
    // duration and the button.
    SceneObject& off = card.CreateChild("Ads Off");
    ui_parts::Stretched(off);
    ui::Label& offTitle = AddText(off, "Title", kCardTitleSize, CardText(50), 60);
    offTitle.SetBold(true);
    ui_parts::Localize(offTitle, root.Localization(), "remove_ads", TextCase::UPPERCASE);
    ui::Label& timer = AddText(off, "Time Left", kCardTextSize + 4, CardText(50), 125);
    timer.SetColor(ui_parts::kGold);

    // The two text components take the localization system by reference, so they are left out when
    // there is none.
    if (LocalizationSystem* localization = root.Localization()) {
        // The remove-ads pack is for good; the shop's packs bring their own days.
        card.AddComponent<UIText_NoAdsDuration>(
            *localization, duration, [] { return std::optional<int>(NoAdsHandler::kPermanentDays); });
        card.AddComponent<UIText_NoAdsTimer>(*localization, ads.noAdsTimer, timer, "no_ads_time_left");
    }
    // Added outside the localization check, so the card has its switch between the two halves even
    // when the texts are missing. It follows the same timer as the time-left label.
    card.AddComponent<UI_RemoveAdsContentHandler>(ads.noAdsTimer, &offer, &off);
    return card;
}

// Builds the store from the outside in: the scrolling list, its scrollbar, the rows, and then the
// StoreScreen that is told about them. The order of the AddCard and pack calls is the order of the
// rows down the screen.
void BuildStoreScreen(engine::Scene& scene, GameRoot& root) {
    MenuScreensAssets& screens = root.MenuScreens();
    const ScreenParts screen = AddMenuScreen(scene, root, "Store", "store");
    SceneObject& content = screen.content;
    // The rows scroll under the header; the shop's packs join them in the list.
    SceneObject& view = content.CreateChild("List");
    auto& viewRect = ui_parts::Stretched(view);
    // The list fills the content except for the header and a gap of 10 at the top and 30 at the
    // bottom. The top offset is negative because y grows upwards.
    viewRect.SetOffsetMax({0, -(kScreenHeaderHeight + kListTopGap)});
    viewRect.SetOffsetMin({0, kListBottomGap});
    // The starter pack's panel starts at the same height as the list and is given the list's rect
    // along with it.
    AddStarterPackPanel(content, viewRect, kScreenHeaderHeight + kListTopGap, root);
    // Clips the rows to the list's area; without it, scrolled rows would be drawn over the header.
    view.AddComponent<ui::Mask>();
    auto& scroll = view.AddComponent<ui::ScrollRect>();
    SceneObject& list = view.CreateChild("Rows");
    auto& rows = ui_parts::TopAnchored(list);
    // Stretches the rows' object across the list's width while it hangs from the top edge, so the
    // content grows downwards as rows are added.
    rows.SetAnchors({0, 1}, {1, 1});
    scroll.SetContent(&rows);
    auto& column = list.AddComponent<ui::LayoutGroup>(ui::LayoutGroup::Axis::Vertical);
    column.SetChildAlignment(engine::render::TextAlign::Top);
    column.SetPadding(kRowsPadding);
    column.SetSpacing(kRowSpacing);
    // Fits the height alone: the width already comes from the anchors, while the height has to
    // follow the rows that are showing for the scroll range to be right.
    list.AddComponent<ui::ContentSizeFitter>().SetFit(false, true);
    SceneObject& bar = view.CreateChild("Scrollbar");
    auto& barRect = bar.AddComponent<ui::RectTransform>();
    barRect.SetAnchors({1, 0}, {1, 1});
    // The pivot on the right edge makes the bar's width of 8 extend inwards, so it stays inside
    // the mask.
    barRect.SetPivot({1, 0.5f});
    barRect.SetSizeDelta({kScrollbarWidth, 0});
    auto& scrollbar = bar.AddComponent<ui::Scrollbar>();
    SceneObject& handle = bar.CreateChild("Handle");
    auto& handleImage = handle.AddComponent<ui::Image>();
    // A radius of half the bar's width gives the handle fully rounded ends.
    handleImage.SetSprite(ui_parts::RoundedRect(kScrollbarWidth / 2));
    handleImage.SetColor(kScrollbarColor);
    scrollbar.SetHandleRect(&handle.AddComponent<ui::RectTransform>());
    scroll.SetVerticalScrollbar(&scrollbar);

    SceneObject& adsRow = AddCard(list, "Ads Row", kAdsCardHeight);
    ui::Label& adsTitle = AddText(adsRow, "Title", kCardTitleSize, CardText(50), 45);
    adsTitle.SetBold(true);
    ui_parts::Localize(adsTitle, root.Localization(), "free_diamonds", TextCase::UPPERCASE);
    ui::Label& adsText = AddText(adsRow, "Text", kCardTextSize, CardText(60), 105);
    adsText.SetWordWrapping(true);
    ui_parts::Localize(adsText, root.Localization(), "free_diamonds_text");

    SceneObject& noAdsRow = AddNoAdsCard(list, root);
    // The pack views join the list after the two ad cards, and the returned pointers are passed to
    // the store screen below.
    const std::vector<UI_IAPPack*> packs = AddShopPackViews(list, root);

    // Looked up once, while the screen is built, so the ads system has to be registered by then.
    // If it is absent or of another type the pointer is null, and the check below reports that no
    // rewarded ad is ready.
    auto* adsSystem = dynamic_cast<AdsSystem*>(root.Registry().Find(AdsSystem::kSystemName));
    StoreScreenSettings store;
    store.isRewardedAdReady = [adsSystem] {
        return adsSystem != nullptr && adsSystem->rewardedAds().IsReady();
    };
    // The event and the variables belong to the game root's assets, whereas the rows and the
    // scrollbar belong to this scene; the settings point at both and own neither.
    store.purchaseSucceededEvent = &root.Shop().purchaseSucceeded;
    store.adsRow = &adsRow;
    store.noAdsRow = &noAdsRow;
    store.scrollbar = &scrollbar;
    store.showNoAdsIapVariable = &screens.showNoAdsIap;
    store.noAdsBought = &root.Ads().boughtNoAds;
    store.packs.assign(packs.begin(), packs.end());
    // A pack's buy button flies its diamonds in itself, once it is paid.
    store.onPlayDiamondsAnimation = nullptr;
    // Added once the rows, packs and scrollbar exist, since the settings moved in here hold their
    // addresses.
    screen.canvas.AddComponent<StoreScreen>(ScreenSettings(root, screens.store), std::move(store));
    // Built after the store's content, and tied to the same store state and header height.
    BuildRewardFlyIn(screen.canvas, content, kScreenHeaderHeight, screens.store, root);
}

// Until the leaderboard service is built the screen can only say that it cannot load.
void BuildLeaderboardScreen(engine::Scene& scene, GameRoot& root) {
    const ScreenParts screen = AddMenuScreen(scene, root, "Leaderboard", "leaderboard");
    SceneObject& content = screen.content;
    // Created inactive, so the message stays hidden until the behaviour asks for the leaderboard
    // to be initialized.
    SceneObject& error = content.CreateChild("Error", false);
    ui_parts::Stretched(error);
    ui::Label& glyph = ui_parts::AddLabelAt(
        error, "Glyph", kErrorGlyphSize, {kErrorGlyphSize * 2, kErrorGlyphSize * 1.4f}, kErrorGlyphFromTop);
    glyph.SetText("\u26A0");
    glyph.SetColor(ui_parts::kGold);
    ui::Label& text = AddText(error, "Text", kCardTitleSize, kErrorTextSize, kErrorTextFromTop);
    text.SetWordWrapping(true);
    ui_parts::Localize(text, root.Localization(), "leaderboard_error");
    // Initializing the leaderboard does nothing but show the error object. The callback refers to
    // that object directly, which works because both live in the same scene. The refresh callback
    // is left empty.
    screen.canvas.AddComponent<LeaderboardBehaviour>(
        ScreenSettings(root, root.MenuScreens().leaderboard),
        LeaderboardBehaviour::Parts{.initializeLeaderboard = [&error] { error.SetActive(true); },
                                    .onLeaderboardRefreshEvent = {}});
}

// Builds the popup that explains why no rewarded ad could be shown. Its title and details are not
// localized here, because their keys arrive with the event each time; the OK caption is fixed and
// is localized at once.
void BuildWatchAdErrorPopup(engine::Scene& scene, GameRoot& root) {
    MenuScreensAssets& screens = root.MenuScreens();
    PopupFrame frame =
        AddPopupFrame(scene, "Watch Ad Error Popup", kWatchAdErrorSortingOrder, kWatchAdErrorPanelSize);
    ui::Label& title = AddPanelTitle(frame.panel, kWatchAdErrorTitle);
    ui::Label& details = AddPanelText(frame.panel, "Details", kWatchAdErrorText);
    details.SetWordWrapping(true);
    ui_parts::ButtonParts ok =
        ui_parts::AddButton(frame.panel, "OK Button", kOkButtonSize, kOkButtonFromTop, ui_parts::kGreen);
    ui_parts::Localize(ok.caption, root.Localization(), "sys_generic_ok", TextCase::UPPERCASE);
    // The pointer is copied into the click handler and used there without a check, so the UI
    // system must already be made when the popup is built.
    UISystem* system = root.Ui();
    // OK closes the popup by going back through the UI system, not by hiding the canvas, so the
    // system's own state keeps in step with what is on screen.
    ok.button.OnClick().Add([system] { system->OnBack(); });
    AnswerBackKey(ok.object, root);
    AddClickSound(ok.button, root);
    // The event brings the texts and the state governs the popup's showing, so the behaviour needs
    // both, as well as the labels to write to.
    frame.canvas.AddComponent<UIBehaviour_WatchAdForPowerUpErrorPopup>(
        PopupSettings(root, screens.watchAdErrorPopup),
        UIBehaviour_WatchAdForPowerUpErrorPopup::Parts{.localizationSystem = root.Localization(),
                                                       .state = &screens.watchAdErrorPopup,
                                                       .title = &title,
                                                       .details = &details,
                                                       .popupEvent = &screens.watchAdForPowerUpError});
}

// Adds one round button and its caption, both shifted sideways by fromMiddle from the row's centre
// line. The name becomes "<name> Button" and "<name> Caption", and AddMenuScreenButtons relies on
// the first form to find the store's button again.
void AddMenuButton(SceneObject& row, GameRoot& root, std::string name, std::string glyph, std::string key,
                   float fromMiddle, std::function<void()> onClick) {
    ui_parts::ButtonParts button = ui_parts::AddButton(
        row, name + " Button", {kMenuButtonEdge, kMenuButtonEdge}, kMenuButtonsFromTop, ui_parts::kQuiet);
    // AddButton takes no sideways offset, so the position is set again with one. The height stays
    // the same, negated because it is measured down from the top.
    ui::RectTransform::Of(button.object)->SetAnchoredPosition({fromMiddle, -kMenuButtonsFromTop});
    ui::Image* face = button.object.GetComponent<ui::Image>();
    auto disc = std::make_shared<engine::render::Sprite>();
    disc->kind = engine::render::Sprite::Kind::Circle;
    // Replaces the face that AddButton gave the button with a circle.
    face->SetSprite(std::move(disc));
    button.caption.SetText(std::move(glyph));
    // Equal limits pin the glyph at 46, so auto-sizing cannot make one button's glyph larger or
    // smaller than its neighbour's.
    button.caption.SetFontSizeRange(kMenuGlyphSize, kMenuGlyphSize);
    button.button.OnClick().Add(std::move(onClick));
    AddClickSound(button.button, root);

    ui::Label& caption = AddText(row, name + " Caption", kMenuCaptionSize, kMenuCaptionRect,
                                 kMenuButtonsFromTop + kMenuCaptionGap);
    // Uses the button's own offset to keep the name beneath it; the height is 1110 + 70 = 1180
    // from the top.
    ui::RectTransform::Of(caption.Owner())
        ->SetAnchoredPosition({fromMiddle, -(kMenuButtonsFromTop + kMenuCaptionGap)});
    ui_parts::Localize(caption, root.Localization(), std::move(key));
}

} // namespace

// Builds the screens and popups once for the scene and returns the action that opens the next-goal
// panel. That action refers to a controller living in the scene, so it must not be called after
// the scene is gone.
std::function<void()> BuildMenuScreens(engine::Scene& scene, GameRoot& root) {
    BuildStoreScreen(scene, root);
    BuildLeaderboardScreen(scene, root);
    BuildSettingsPopups(scene, root);
    BuildWatchAdErrorPopup(scene, root);
    BuildStoreConfirmationCard(scene, root);
    NextGoalPopupController& nextGoal = BuildNextGoalPopup(scene, root);
    // The blocker gets an object of its own, apart from any single screen, since it works on the
    // event system that serves the whole scene.
    scene.CreateObject("Global Input Blocker")
        .AddComponent<GlobalInputBlocker>(root.MenuScreens().globalInputBlocked,
                                          scene.GetEngine().System<engine::ui::EventSystem>());
    BoolVariable& gameInProgress = root.Board().gameInProgress;
    // The flag is read at the moment of the call, not when the screens are built, so the panel is
    // told true when no game is in progress and false during one.
    return [&nextGoal, &gameInProgress] { nextGoal.ShowPanel(!gameInProgress.Value()); };
}

// Adds the row to content the caller owns. The buttons capture the screens' assets by reference,
// which holds because those outlive every scene.
void AddMenuScreenButtons(SceneObject& content, GameRoot& root, std::function<void()> showNextGoal) {
    MenuScreensAssets& screens = root.MenuScreens();
    SceneObject& row = content.CreateChild("Menu Screens");
    ui_parts::Stretched(row);
    // The row steps back while the next-goal panel points at the button to play.
    auto& group = row.AddComponent<ui::CanvasGroup>();
    // The opacity is applied through one group on the row, so the buttons, their captions and the
    // store's badge fade together.
    row.AddComponent<Kestrion::Tallyworks::UI::CanvasGroupOpacityController>(
        group, *root.Ui(), std::vector<UIStateBase*>{&screens.nextGoalPopup});
    // Four buttons are centred by placing them at odd multiples of half the spacing: -240, -80, 80
    // and 240.
    const float half = kMenuButtonSpacing / 2;
    AddMenuButton(row, root, "Settings", "\u2699", "settings", -3 * half,
                  [&screens] { screens.settingsPopup.Activate(); });
    AddMenuButton(row, root, "Store", "\u25C6", "store", -half, [&screens] { screens.store.Activate(); });
    // Must come after the store's button is made, because it is looked up by name and the result
    // is used unchecked. Renaming that button means changing the name here as well.
    AddStarterPackBadge(*row.Find("Store Button"), root);
    AddMenuButton(row, root, "Leaderboard", "\u265B", "leaderboard", half,
                  [&screens] { screens.leaderboard.Activate(); });
    // Unlike the other three, this button runs the caller's action in place of activating a state
    // directly, because the panel depends on whether a game is in progress.
    AddMenuButton(row, root, "Next Goal", "\u25CE", "next_goal", 3 * half, std::move(showNextGoal));
}

} // namespace app
