/*
 * Builds the popups that wait their turn at the end of a move, and the queue that shows them. Each
 * builder lays out a canvas, puts a controller on it and returns that controller as a screen;
 * BuildPopupQueue then pairs each screen with its type and UI state and gives the table to a
 * QueueablePopupsController. The level-up popup comes from the caller, and the level-driven review
 * ask is built here but stays out of the queue. Controllers are created before the buttons that
 * call them are wired, and the rate popup learns of the queue last.
 */
#include "analytics/AnalyticsBridge.hpp"
#include "app/BlockTile.hpp"
#include "app/GameRoot.hpp"
#include "app/PopupParts.hpp"
#include "app/PopupViews.hpp"
#include "app/StarterPackView.hpp"
#include "app/UiParts.hpp"
#include "board/DisplayBlockHelper.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "progression/LevelProgressPopup.hpp"
#include "shell/AdsAreBackPopup.hpp"
#include "shell/DisplayAnimatedBlocksController.hpp"
#include "shell/FeedbackPopupController.hpp"
#include "shell/QueueablePopupsController.hpp"
#include "shell/RatePopupController.hpp"
#include "shell/StarController.hpp"
#include "shell/ui/UIBehaviour_AppReview.hpp"
#include "shell/ui/UISystem.hpp"

#include <utility>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Ads::AdsCommands;
using Kestrion::Tallyworks::Analytics::AnalyticsBridge;
using Kestrion::Tallyworks::UI::AdsAreBackPopup;
using Kestrion::Tallyworks::UI::DisplayAnimatedBlocksController;
using Kestrion::Tallyworks::UI::DisplayAnimatedBlocksSettings;
using Kestrion::Tallyworks::UI::DisplayBlockHelper;
using Kestrion::Tallyworks::UI::FeedbackPopupController;
using Kestrion::Tallyworks::UI::FeedbackPopupSettings;
using Kestrion::Tallyworks::UI::LevelProgressPopup;
using Kestrion::Tallyworks::UI::QueueablePopupsController;
using Kestrion::Tallyworks::UI::QueueablePopupsSettings;
using Kestrion::Tallyworks::UI::QueueableScreen;
using Kestrion::Tallyworks::UI::RatePopupController;
using Kestrion::Tallyworks::UI::RatePopupSettings;
using Kestrion::Tallyworks::UI::ScreenType;
using Kestrion::Tallyworks::UI::StarController;
namespace ui = engine::ui;

// With the other end-of-move popups: over the game screen, under the generic popup.
constexpr int kSortingOrder = 10;
// Long enough for the popup before to have faded out.
constexpr float kShowScreenDelay = 0.25f;

// The unlock popup: the new block in the spotlight over a turning gold glow, the one
// before it and the one to come smaller on either side.
constexpr float kBlockEdge = 190;
constexpr float kNeighbourEdge = 96;
// A neighbour covers 152 to 248 from the centre. The turning glow reaches farthest at its rounded
// corners, 75 * 1.414 + 40, about 146, so it clears the neighbours at any angle; a larger glow or
// a smaller offset would make them overlap.
constexpr float kNeighbourOffset = 200;
constexpr float kNeighbourAlpha = 0.55f;
constexpr float kGlowEdge = 230;
constexpr float kGlowCornerRadius = 40;
constexpr engine::Color kGlowColor{ui_parts::kGold.r, ui_parts::kGold.g, ui_parts::kGold.b, 0.3f};
// A slow turn: a full one every 24 s.
constexpr float kGlowDegreesPerSecond = 15;

// The rate popup: five stars under the question, a quiet "later" under them.
constexpr engine::Vector2 kRatePanelSize{600, 520};
constexpr TextSlot kRateTitle{46, 70, 64};
constexpr TextSlot kRateText{30, 140, 44};
constexpr int kStarCount = 5;
constexpr float kStarEdge = 96;
constexpr float kStarsFromTop = 270;
constexpr engine::Color kEmptyStar{1, 1, 1, 0.22f};
constexpr engine::Vector2 kLaterButtonSize{260, 88};
// Distances run from the panel's top to each centre: the stars cover 222 to 318 and this button
// 386 to 474, within a panel 520 high.
constexpr float kLaterButtonFromTop = 430;

// The support popup: the text box, its counter under its right corner, and send.
constexpr engine::Vector2 kFeedbackPanelSize{620, 760};
constexpr TextSlot kFeedbackTitle{46, 70, 64};
constexpr TextSlot kFeedbackText{30, 140, 44};
constexpr engine::Vector2 kInputSize{540, 330};
constexpr float kInputFromTop = 355;
constexpr float kInputPadding = 20;
constexpr engine::Color kInputColor{0.12f, 0.14f, 0.27f, 1};
// Just below the text box, which ends at 355 + 165 = 520: the counter covers 527 to 563 and the
// send button starts at 600.
constexpr float kCounterFromTop = 545;
constexpr float kCounterSize = 26;
constexpr engine::Vector2 kSendButtonSize{300, 100};
constexpr float kSendButtonFromTop = 650;
constexpr float kCloseButtonEdge = 56;
constexpr float kCloseButtonInset = 40;

// A block tile in `parent`, `offset` units right of its centre, faded by `alpha`.
DisplayBlockHelper& AddBlock(SceneObject& parent, std::string name, float edge, float offset, float alpha) {
    SceneObject& holder = parent.CreateChild(std::move(name));
    auto& rect = holder.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta({edge, edge});
    rect.SetAnchoredPosition({offset, 0});
    // A block at full strength needs no group, so one is added only for a faded block; it fades
    // the tile and its number together.
    if (alpha < 1) {
        holder.AddComponent<ui::CanvasGroup>().SetAlpha(alpha);
    }
    // No variable is bound to the tile: its value arrives through UpdateForValue, by way of Shows.
    return BlockTile::AddTo(holder, edge, nullptr);
}

// Wraps a block as a callback, so that the controller can set a value without knowing the tile.
// The block is held by reference and has to outlive the callback; here both belong to the same
// popup canvas.
std::function<void(int)> Shows(DisplayBlockHelper& block) {
    return [&block](int power) { block.UpdateForValue(power); };
}

// A layer in the subject's place, drawn between the spotlight and its ring: what goes
// behind the subject's block.
SceneObject& AddBehindSubject(SceneObject& subject) {
    SceneObject& behind = subject.Parent()->CreateChild("Behind Subject");
    const ui::RectTransform& place = *ui::RectTransform::Of(subject);
    auto& rect = behind.AddComponent<ui::RectTransform>();
    // Anchors and pivot are copied along with position and size, because the same position means
    // another place under other anchors.
    rect.SetAnchors(place.AnchorMin(), place.AnchorMax());
    rect.SetPivot(place.Pivot());
    rect.SetAnchoredPosition(place.AnchoredPosition());
    rect.SetSizeDelta(place.SizeDelta());
    // On the spotlight, under its gold ring.
    const SceneObject* halo = subject.Parent()->Find("Halo");
    // Taking the ring's index moves the ring and what follows it up by one. With the ring at 3 and
    // the subject at 4, this layer gets 3, the ring 4 and the subject 5. Without a ring it goes
    // directly under the subject.
    behind.SetSiblingIndex(halo != nullptr ? halo->SiblingIndex() : subject.SiblingIndex());
    return behind;
}

QueueableScreen& BuildUnlockPopup(engine::Scene& scene, GameRoot& root) {
    QueuedPopupParts popup = AddQueuedPopup(scene, root, "Block Unlocked Popup", "block_unlocked_title",
                                            "OK Button", "sys_generic_ok");
    ui_parts::Localize(popup.text, root.Localization(), "block_unlocked_text");
    // The glow is the first child of this layer and the neighbours come after it, so they are
    // drawn over the glow, while the new block sits in the subject itself, above the ring.
    SceneObject& behind = AddBehindSubject(popup.subject);
    SceneObject& glow = behind.CreateChild("Glow");
    auto& glowRect = glow.AddComponent<ui::RectTransform>();
    glowRect.SetSizeDelta({kGlowEdge, kGlowEdge});
    auto& glowImage = glow.AddComponent<ui::Image>();
    glowImage.SetSprite(ui_parts::RoundedRect(kGlowCornerRadius));
    glowImage.SetColor(kGlowColor);
    glowImage.SetRaycastTarget(false);
    DisplayBlockHelper& previous =
        AddBlock(behind, "Previous Block", kNeighbourEdge, -kNeighbourOffset, kNeighbourAlpha);
    DisplayBlockHelper& next =
        AddBlock(behind, "Next Block", kNeighbourEdge, kNeighbourOffset, kNeighbourAlpha);
    DisplayBlockHelper& current = BlockTile::AddTo(popup.subject, kBlockEdge, nullptr);
    // No rewarded ad goes with an unlock yet: none is offered, none is used.
    AnalyticsBridge& analytics = root.Progress().analyticsBridge;
    // The controller fills the three tiles through the callbacks, from the goal variable it is
    // given. Both analytics callbacks hold the bridge by reference; it belongs to the root's
    // progress assets and so outlives the popup.
    return popup.canvas.AddComponent<DisplayAnimatedBlocksController>(
        PopupSettings(root, root.Shell().blockUnlockedPopup),
        DisplayAnimatedBlocksSettings{
            .radialGlow = &glowRect,
            .previousBlock = Shows(previous),
            .currentBlock = Shows(current),
            .nextBlock = Shows(next),
            .rotationSpeed = kGlowDegreesPerSecond,
            .nextBlockGoalVariable = &root.Board().nextBlockGoal,
            .onOpenedEvent = [&analytics] { analytics.OnUnlockBlockOpened(0); },
            .onClosedEvent = [&analytics] { analytics.OnUnlockedBlockPopupClosed(0); }});
}

// A spawn value joining or leaving the drops: the one block, and what happened to it.
QueueableScreen& BuildSpawnValuePopup(engine::Scene& scene, GameRoot& root, std::string name,
                                      UIStateBase& state, std::string titleKey, std::string textKey) {
    // One layout serves both the added and the removed value; only the name, the state and the two
    // text keys differ.
    QueuedPopupParts popup =
        AddQueuedPopup(scene, root, std::move(name), std::move(titleKey), "OK Button", "sys_generic_ok");
    ui_parts::Localize(popup.text, root.Localization(), std::move(textKey));
    DisplayBlockHelper& block = BlockTile::AddTo(popup.subject, kBlockEdge, nullptr);
    // The unlock popup's controller again, with its optional parts left out: a null glow and empty
    // callbacks leave the middle block alone. With no goal variable here, the value to show has to
    // come from the queue.
    return popup.canvas.AddComponent<DisplayAnimatedBlocksController>(
        PopupSettings(root, state), DisplayAnimatedBlocksSettings{.radialGlow = nullptr,
                                                                  .previousBlock = {},
                                                                  .currentBlock = Shows(block),
                                                                  .nextBlock = {},
                                                                  .rotationSpeed = 0,
                                                                  .nextBlockGoalVariable = nullptr,
                                                                  .onOpenedEvent = {},
                                                                  .onClosedEvent = {}});
}

QueueableScreen& BuildAdsAreBackPopup(engine::Scene& scene, GameRoot& root) {
    QueuedPopupParts popup = AddQueuedPopup(scene, root, "Ads Are Back Popup", "ads_are_back_title",
                                            "OK Button", "sys_generic_ok");
    ui_parts::Localize(popup.text, root.Localization(), "ads_are_back_text");
    // There is no block to place, so the subject is spread over its parent and the badge, anchored
    // corner to corner, gets that whole area.
    ui_parts::Stretched(popup.subject);
    ui::Label& badge = ui_parts::AddLabel(popup.subject, "Badge", 96, {0, 0}, {1, 1});
    badge.SetBold(true);
    badge.SetColor(ui_parts::kGold);
    badge.SetText("AD");
    // The popup is given the saved flag from the ads assets by address, so the rules that read the
    // flag and the popup work on the same one.
    return popup.canvas.AddComponent<AdsAreBackPopup>(PopupSettings(root, root.Popups().adsAreBackPopup),
                                                      &root.Ads().adsAreBackPopupShown);
}

ui::Label& AddTitle(SceneObject& panel, GameRoot& root, TextSlot slot, std::string key) {
    ui::Label& title = AddPanelTitle(panel, slot, root, std::move(key));
    return title;
}

// Holds references only, so a copy still means the same star in the scene. That lets the lists
// below be copied into handlers freely; the struct can be copied but not assigned.
struct StarParts {
    SceneObject& object;
    ui::Label& glyph;
    ui::Button& button;
};

// Five star buttons in a row under a question.
std::vector<StarParts> AddStarRow(SceneObject& panel) {
    SceneObject& row = panel.CreateChild("Stars");
    // Five squares of 96 side by side make a row 480 wide, inside a panel of 600.
    ui_parts::Centred(row, {kStarEdge * kStarCount, kStarEdge}, kStarsFromTop);
    std::vector<StarParts> stars;
    for (int i = 0; i < kStarCount; ++i) {
        SceneObject& star = row.CreateChild("Star " + std::to_string(i + 1));
        auto& rect = star.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({kStarEdge, kStarEdge});
        // Centres the row on its middle star: the first lands at (0 - 2) * 96 = -192, the third at
        // 0 and the fifth at 192. The formula also holds for an even count, with the middle
        // falling between two stars.
        rect.SetAnchoredPosition({(static_cast<float>(i) - (kStarCount - 1) / 2.0f) * kStarEdge, 0});
        ui::Label& glyph = ui_parts::AddLabel(star, "Glyph", kStarEdge * 0.8f, {0, 0}, {1, 1});
        glyph.SetText("\u2605");
        glyph.SetColor(kEmptyStar);
        // The glyph's box takes the press: a star is pressed anywhere on its square.
        star.AddComponent<ui::Image>().SetColor({0, 0, 0, 0});
        stars.push_back({star, glyph, star.AddComponent<ui::Button>()});
    }
    return stars;
}

// Returns the concrete controller, not just a screen, because BuildPopupQueue still has to give it
// the queue.
RatePopupController& BuildRatePopup(engine::Scene& scene, GameRoot& root) {
    PopupAssets& popups = root.Popups();
    PopupFrame frame = AddPopupFrame(scene, "Rate Me Popup", kSortingOrder, kRatePanelSize);
    AddTitle(frame.panel, root, kRateTitle, "rate_me_title");
    ui_parts::Localize(AddPanelText(frame.panel, "Text", kRateText), root.Localization(), "rate_me_text");

    // Collected from left to right; the controller gets no other numbering, so the place in this
    // list is what tells one star from another.
    std::vector<StarController*> stars;
    for (StarParts star : AddStarRow(frame.panel)) {
        auto& controller = star.object.AddComponent<StarController>(kEmptyStar, ui_parts::kGold, star.glyph);
        // The press goes to the StarController on the same object, so the two live and die
        // together.
        star.button.OnClick().Add(engine::Bind<&StarController::OnClick>(&controller));
        stars.push_back(&controller);
    }
    ui_parts::ButtonParts later = ui_parts::AddButton(frame.panel, "Later Button", kLaterButtonSize,
                                                      kLaterButtonFromTop, ui_parts::kQuiet);
    ui_parts::Localize(later.caption, root.Localization(), "rate_me_later", TextCase::UPPERCASE);
    // Leaving with the back key counts as pressing "later" and so runs the same handler.
    AnswerBackKey(later.object, root);

    platform::DeviceInfo& device = root.Device();
    // The queue is null at this point, as the queue itself needs this popup first; BuildPopupQueue
    // sets it once both exist. The threshold, the reviewed flag and the store service are those of
    // PopupAssets, so an answer given here also counts for the level-driven ask.
    auto& popup = frame.canvas.AddComponent<RatePopupController>(
        PopupSettings(root, popups.rateMePopup),
        RatePopupSettings{.sendAppReviewEvent = &PopupAssets::SendAppReviewEvent,
                          .stars = std::move(stars),
                          .queueablePopupsController = nullptr,
                          .reviewPopupStars = &popups.reviewPopupStars,
                          .wasAppReviewed = &popups.wasAppReviewed,
                          .emptyState = &root.Shell().emptyPopup,
                          .storeLink = popups.storePageUrl,
                          .storeReview = &popups.storeReview,
                          .openUrl = [&device](std::string_view url) { return device.OpenUrl(url); }});
    // Wired only now because the handler needs the controller, which is created after the button.
    later.button.OnClick().Add(engine::Bind<&RatePopupController::OnLaterButtonPressed>(&popup));
    return popup;
}

QueueableScreen& BuildFeedbackPopup(engine::Scene& scene, GameRoot& root) {
    PopupFrame frame = AddPopupFrame(scene, "Support Popup", kSortingOrder, kFeedbackPanelSize);
    AddTitle(frame.panel, root, kFeedbackTitle, "support_title");
    ui_parts::Localize(AddPanelText(frame.panel, "Text", kFeedbackText), root.Localization(), "support_text");

    SceneObject& box = frame.panel.CreateChild("Input");
    ui_parts::Centred(box, kInputSize, kInputFromTop);
    auto& boxImage = box.AddComponent<ui::Image>();
    boxImage.SetSprite(ui_parts::RoundedRect(20));
    boxImage.SetColor(kInputColor);
    auto& input = box.AddComponent<ui::InputField>();
    // The padding is taken off on both sides: 540 - 40 = 500 wide and 330 - 40 = 290 high. Centred
    // at half the box's height, the text keeps 20 clear all round.
    const engine::Vector2 textSize{kInputSize.x - 2 * kInputPadding, kInputSize.y - 2 * kInputPadding};
    ui::Label& typed = ui_parts::AddLabelAt(box, "Text", 28, textSize, kInputSize.y / 2);
    typed.SetWordWrapping(true);
    typed.SetAlignment(engine::render::TextAlign::TopLeft);
    // Same size, place and alignment as the typed text, so that typing starts exactly where the
    // placeholder stood.
    ui::Label& placeholder = ui_parts::AddLabelAt(box, "Placeholder", 28, textSize, kInputSize.y / 2);
    placeholder.SetAlignment(engine::render::TextAlign::TopLeft);
    placeholder.SetColor({1, 1, 1, 0.4f});
    input.SetTextComponent(&typed);
    input.SetPlaceholder(&placeholder);
    // One character beyond the maximum is let in, so that the controller can tell a text that is
    // too long from one that just fits; a limit of kMaxLength would cut it off unnoticed.
    input.SetCharacterLimit(FeedbackPopupController::kMaxLength + 1);

    ui::Label& counter =
        ui_parts::AddLabelAt(frame.panel, "Counter", kCounterSize, {kInputSize.x, 36}, kCounterFromTop);
    counter.SetAlignment(engine::render::TextAlign::Right);
    ui_parts::ButtonParts send = ui_parts::AddButton(frame.panel, "Send Button", kSendButtonSize,
                                                     kSendButtonFromTop, ui_parts::kGreen);
    ui_parts::Localize(send.caption, root.Localization(), "send", TextCase::UPPERCASE);

    ui_parts::ButtonParts close = ui_parts::AddButton(
        frame.panel, "Close Button", {kCloseButtonEdge, kCloseButtonEdge}, 0, ui_parts::kQuiet);
    auto& closeRect = *ui::RectTransform::Of(close.object);
    // The button was placed from the top like the others; pinning both anchors to the top right
    // corner replaces that and keeps it there whatever the panel's size.
    closeRect.SetAnchors({1, 1}, {1, 1});
    // The centre sits 40 in from both edges, and with half the button being 28, a gap of 12
    // remains.
    closeRect.SetAnchoredPosition({-kCloseButtonInset, -kCloseButtonInset});
    close.caption.SetText("\u2715");
    UISystem* system = root.Ui();
    // Closing goes through the UI system, not the popup's controller, and the back key takes the
    // same way by pressing this button. The system is held by pointer and must outlive the popup.
    close.button.OnClick().Add([system] { system->OnBack(); });
    AnswerBackKey(close.object, root);

    PopupAssets& popups = root.Popups();
    // The field, the counter, the placeholder and the send button are handed over by address and
    // sit under the same canvas as the controller. The canvas group is added to the send button on
    // the spot, which gives the controller one alpha for the whole button.
    auto& popup = frame.canvas.AddComponent<FeedbackPopupController>(
        PopupSettings(root, popups.supportPopup),
        FeedbackPopupSettings{.localizationSystem = root.Localization(),
                              .currentLanguage = &root.Language(),
                              .currentLevel = &root.Progress().stats.currentLevel,
                              .inputField = &input,
                              .textLength = &counter,
                              .placeholderText = &placeholder,
                              .sendButton = &send.button,
                              .sendButtonGroup = &send.object.AddComponent<ui::CanvasGroup>(),
                              .device = &root.Device(),
                              .graphicsApi = "SDL2",
                              .http = &root.Http(),
                              .collectorUrl = popups.feedbackCollectorUrl});
    // Each edit is passed on with the full text. The popup is captured by reference, which holds
    // because the field is part of the popup's own canvas.
    input.OnValueChanged().Add([&popup](const std::string& text) { popup.OnInputValueChanged(text); });
    send.button.OnClick().Add(engine::Bind<&FeedbackPopupController::SendFeedback>(&popup));
    return popup;
}

// The review ask of the level-driven review service: the same question and stars, which
// fill up to the one pressed as the service takes the rating.
void BuildAppReviewPopup(engine::Scene& scene, GameRoot& root) {
    // Returns nothing because this popup is not a screen of the queue: its state is the one
    // AppReviewWiring gives to the review service, which does the asking.
    PopupAssets& popups = root.Popups();
    PopupFrame frame = AddPopupFrame(scene, "App Review Popup", kSortingOrder, kRatePanelSize);
    AddTitle(frame.panel, root, kRateTitle, "rate_me_title");
    ui_parts::Localize(AddPanelText(frame.panel, "Text", kRateText), root.Localization(), "rate_me_text");
    ui_parts::ButtonParts later = ui_parts::AddButton(frame.panel, "Later Button", kLaterButtonSize,
                                                      kLaterButtonFromTop, ui_parts::kQuiet);
    ui_parts::Localize(later.caption, root.Localization(), "rate_me_later", TextCase::UPPERCASE);
    UISystem* system = root.Ui();
    // Unlike the queued rate popup, "later" here only goes back through the UI system, with no
    // call into the popup's own behaviour.
    later.button.OnClick().Add([system] { system->OnBack(); });
    AnswerBackKey(later.object, root);
    // Created before the stars are wired, as their handlers hold it by reference.
    auto& ask = frame.canvas.AddComponent<UIBehaviour_AppReview>(
        PopupSettings(root, popups.appReviewPopup), &popups.appReviewStars, &popups.reviewPopupStars);
    std::vector<StarParts> stars = AddStarRow(frame.panel);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // The list is copied into each handler because the local one is gone when this function
        // returns; the copies still refer to the stars in the scene.
        stars[i].button.OnClick().Add([&ask, stars, i] {
            for (std::size_t j = 0; j < stars.size(); ++j) {
                // Pressing the third star (i = 2) turns stars 0 to 2 gold and 3 and 4 empty, so a
                // second press on a lower star also takes gold away.
                stars[j].glyph.SetColor(j <= i ? ui_parts::kGold : kEmptyStar);
            }
            // Indices start at 0 and ratings at 1, so the third star rates 3.
            ask.Rate(static_cast<int>(i) + 1);
        });
    }
    // The same objects serve every opening, so without this reset the gold of the last rating
    // would still be there the next time.
    ask.onOpen().Add([stars] {
        for (const StarParts& star : stars) {
            star.glyph.SetColor(kEmptyStar);
        }
    });
}

} // namespace

// All screens are built first, since the table below takes their addresses. The level-up popup has
// to exist before this call and, like the root's assets, must live as long as the queue.
QueueablePopupsController& BuildPopupQueue(engine::Scene& scene, GameRoot& root,
                                           LevelProgressPopup& levelUp) {
    ShellAssets& shell = root.Shell();
    PopupAssets& popups = root.Popups();
    QueueableScreen& unlock = BuildUnlockPopup(scene, root);
    QueueableScreen& added = BuildSpawnValuePopup(scene, root, "Block Added Popup", popups.blockAddedPopup,
                                                  "block_added_title", "block_added_text");
    QueueableScreen& removed =
        BuildSpawnValuePopup(scene, root, "Block Removed Popup", popups.blockRemovedPopup,
                             "block_removed_title", "block_removed_text");
    RatePopupController& rate = BuildRatePopup(scene, root);
    QueueableScreen& support = BuildFeedbackPopup(scene, root);
    QueueableScreen& adsAreBack = BuildAdsAreBackPopup(scene, root);
    QueueableScreen& starterPack = BuildStarterPackPopup(scene, root);
    BuildAppReviewPopup(scene, root);

    QueueablePopupsSettings settings;
    // A question asked anew at each call, as an ad may become ready at any time. No bus counts as
    // no ad, and so does a bus on which nothing answers, through the default of false.
    settings.isRewardedAdReady = [] {
        Facade* bus = Facade::Instance();
        return bus != nullptr && bus->ExecuteWithDefault<bool>(AdsCommands::IsRewardedReady, false);
    };
    settings.uiSystem = root.Ui();
    settings.emptyPopup = &shell.emptyPopup;
    settings.screensInQueue = &shell.screensInQueue;
    // Holds the handler itself by reference and not `root`, so the answer follows the handler's
    // present state.
    settings.canShowStarterPackPopup = [&handler = root.StarterPack().handler] {
        return handler.CanShowStarterPackPopup();
    };
    settings.currentUnlockedBlock = &shell.currentUnlockedBlock;
    settings.triggerAdsAreBackPopup = &popups.triggerAdsAreBackPopup;
    // The unlock's reward for watching an ad is not offered yet: both variants are the one
    // popup.
    settings.screens = {{ScreenType::BlockUnlockedNoAd, &shell.blockUnlockedPopup, &unlock},
                        {ScreenType::BlockUnlockedAdAvailable, &shell.blockUnlockedPopup, &unlock},
                        {ScreenType::LevelUp, &shell.levelUpPopup, &levelUp},
                        {ScreenType::BlockAdded, &popups.blockAddedPopup, &added},
                        {ScreenType::BlockRemoved, &popups.blockRemovedPopup, &removed},
                        {ScreenType::RateMe, &popups.rateMePopup, &rate},
                        {ScreenType::Support, &popups.supportPopup, &support},
                        {ScreenType::AdsAreBack, &popups.adsAreBackPopup, &adsAreBack},
                        {ScreenType::StarterPack, &root.StarterPack().popup, &starterPack}};
    settings.showScreenDelay = kShowScreenDelay;
    // Evaluated when the queue asks, not now, so it sees the current block, combos, playing time
    // and reviewed flag.
    settings.showRateMeCondition = [&popups] { return popups.showRateMe.IsValid(); };
    // The queue gets an object of its own instead of a place on a popup's canvas, so it does not
    // depend on which popup is showing. The settings are moved into it and must not be used
    // afterwards.
    auto& queue =
        scene.CreateObject("Popups Controller").AddComponent<QueueablePopupsController>(std::move(settings));
    // Closes the circle between the two: the queue's table already holds the rate popup, and only
    // now can the popup be given the queue. It has to happen before the popup is first shown.
    rate.SetQueueablePopupsController(&queue);
    return queue;
}

} // namespace app
