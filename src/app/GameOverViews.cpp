/*
 * Builds the four popups that end a board game: the hammer offer, the rewarded video offer, the
 * question before giving up, and the statistics. Their buttons call into one
 * GameOverSequenceController, and each popup is tied to its state in GameOverAssets. The
 * controller needs the hammer popup's price objects when it is made, while the buttons need the
 * controller, so that popup is begun first, the controller comes next, and the buttons and other
 * popups follow. The button actions hold the controller by reference, so it has to live as long as
 * they can be pressed.
 */
#include "app/GameOverViews.hpp"

#include "ads/ui/InterstitialAdTrigger.hpp"
#include "app/GameRoot.hpp"
#include "app/PopupViews.hpp"
#include "app/PowerUpIcon.hpp"
#include "app/RewardedAds.hpp"
#include "app/UiParts.hpp"
#include "board/BoardController.hpp"
#include "board/GameOverSequenceController.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"
#include "shell/ui/UISystem.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::Ads::AdsDisplayHandler;
using Kestrion::Tallyworks::Ads::InterstitialAdTrigger;
using Kestrion::Tallyworks::Ads::InterstitialAdTriggerType;
using Kestrion::Tallyworks::Board::BoardController;
using Kestrion::Tallyworks::Board::GameOverSequenceController;
namespace ui = engine::ui;

// Over the end-of-move popups, under the generic popup.
constexpr int kSortingOrder = 15;
// The rewarded placement of the out-of-moves hammer, also the source of the hammer it pays.
constexpr const char* kAdSource = "out_of_moves";
// The interstitial placement of leaving the ended game's statistics.
constexpr std::string_view kGameOverInterstitial = "game_over";

// Shared by both offers. The slots and FromTop values are laid out for this height, so a change
// here means checking the title, text, icon, price and both buttons together.
constexpr engine::Vector2 kOfferPanelSize{600, 660};
constexpr TextSlot kTitle{50, 72, 70};
constexpr TextSlot kText{30, 160, 90};
constexpr float kIconEdge = 130;
constexpr float kIconFromTop = 300;
constexpr TextSlot kPrice{40, 405, 56};
constexpr engine::Vector2 kMainButtonSize{400, 96};
constexpr engine::Vector2 kQuietButtonSize{400, 76};
constexpr float kOfferMainButtonFromTop = 500;
constexpr float kOfferQuietButtonFromTop = 600;

// Shorter than an offer because the question has no icon or price; its buttons start at 300
// instead of 500.
constexpr engine::Vector2 kQuestionPanelSize{600, 460};
constexpr float kQuestionMainButtonFromTop = 300;
constexpr float kQuestionQuietButtonFromTop = 398;

constexpr engine::Vector2 kStatsPanelSize{600, 820};
constexpr TextSlot kScoreCaption{28, 140, 40};
constexpr TextSlot kScore{64, 200, 80};
// Row n sits at 300 + 62 * n, so the four records take 300, 362, 424 and 486. A row is 52 high,
// which leaves 10 between strips, and a fifth at 548 would come close to the main button at 610.
constexpr float kFirstRecordFromTop = 300;
constexpr float kRecordSpacing = 62;
constexpr engine::Vector2 kRecordSize{500, 52};
constexpr float kRecordFontSize = 30;
constexpr engine::Color kRecordColor{0.21f, 0.25f, 0.43f, 1};
constexpr float kStatsMainButtonFromTop = 610;
constexpr float kStatsQuietButtonFromTop = 720;

// A popup of the sequence with its gold title and, when given, the line under it.
PopupFrame AddPopup(engine::Scene& scene, GameRoot& root, std::string name, engine::Vector2 panelSize,
                    std::string titleKey, std::string textKey) {
    PopupFrame frame = AddPopupFrame(scene, std::move(name), kSortingOrder, panelSize);
    AddPanelTitle(frame.panel, kTitle, root, std::move(titleKey));
    if (!textKey.empty()) {
        ui::Label& text = AddPanelText(frame.panel, "Text", kText);
        text.SetWordWrapping(true);
        ui_parts::Localize(text, root.Localization(), std::move(textKey));
    }
    return frame;
}

// The main flag picks both size and colour: large and green for the step the popup leads to,
// smaller and quiet for the other. The parts are returned so that a caller can hand the button's
// object to AnswerBackKey; a popup does that for one of its buttons.
ui_parts::ButtonParts AddChoice(SceneObject& panel, GameRoot& root, std::string name, std::string key,
                                bool main, float fromTop, std::function<void()> action) {
    ui_parts::ButtonParts button =
        ui_parts::AddButton(panel, std::move(name), main ? kMainButtonSize : kQuietButtonSize, fromTop,
                            main ? ui_parts::kGreen : ui_parts::kQuiet);
    ui_parts::Localize(button.caption, root.Localization(), std::move(key), TextCase::UPPERCASE);
    button.button.OnClick().Add(std::move(action));
    return button;
}

// Declining is what the back key does on every offer.
void AddDecline(SceneObject& panel, GameRoot& root, float fromTop, std::function<void()> action) {
    AnswerBackKey(
        AddChoice(panel, root, "Decline Button", "out_of_moves_decline", false, fromTop, std::move(action))
            .object,
        root);
}

// Called once the popup has its contents and buttons. The state passed here is the same object the
// sequence receives in its references, which is how the two refer to one popup.
void Show(PopupFrame popup, GameRoot& root, UIStateBase& state) {
    popup.canvas.AddComponent<UIBehaviour>(PopupSettings(root, state));
}

// Borrowed pointers to the two label objects, which belong to the panel. Both are null when no
// price was built.
struct HammerPrice {
    SceneObject* cost = nullptr;
    SceneObject* amount = nullptr;
};

// Either the diamonds one hammer costs or the hammers owned; the sequence shows one.
HammerPrice AddHammerPrice(SceneObject& panel, Resource_SoftCurrency* hammer, IntVariable* hammerCost) {
    HammerPrice price;
    // Both variables are needed, so with either one missing no label is made and the sequence gets
    // two null pointers.
    if (hammer == nullptr || hammerCost == nullptr) {
        return price;
    }
    // The cost and the amount share the kPrice slot, so they would be drawn over each other if
    // both stayed visible. That is why their objects are handed to the sequence rather than just
    // left on the panel.
    ui::Label& cost = AddPanelText(panel, "Hammer Cost", kPrice);
    cost.SetBold(true);
    cost.SetColor(ui_parts::kDiamond);
    ui_parts::ShowVariable(cost, *hammerCost, "\u25C6 ");
    ui::Label& amount = AddPanelText(panel, "Hammer Amount", kPrice);
    amount.SetBold(true);
    ui_parts::ShowVariable(amount, *hammer, "\u00D7 ");
    price.cost = &cost.Owner();
    price.amount = &amount.Owner();
    return price;
}

// One period's best: its name on the left, the score on the right, on a darker strip.
void AddRecord(SceneObject& panel, GameRoot& root, int index, const char* key, BigIntegerVariable& record) {
    // The key serves twice, as the end of the object's name and as the localization key of the
    // period's name.
    SceneObject& row = panel.CreateChild(std::string("Record ") + key);
    ui_parts::Centred(row, kRecordSize, kFirstRecordFromTop + kRecordSpacing * static_cast<float>(index));
    auto& strip = row.AddComponent<ui::Image>();
    // A radius of half the height, 26 for a row of 52, gives the strip fully round ends.
    strip.SetSprite(ui_parts::RoundedRect(kRecordSize.y / 2));
    strip.SetColor(kRecordColor);
    // The strip is only a backdrop and must not catch presses.
    strip.SetRaycastTarget(false);
    // Name and value meet at 60% of the width and keep 6% free at each end: on a row of 500 the
    // name spans 30 to 300 and the value 300 to 470.
    ui::Label& name = ui_parts::AddLabel(row, "Name", kRecordFontSize, {0.06f, 0}, {0.6f, 1});
    name.SetAlignment(engine::render::TextAlign::Left);
    // A long translation shrinks to fit its part of the row, from 30 down to 15 at the least.
    name.SetAutoSize(true);
    name.SetFontSizeRange(kRecordFontSize / 2, kRecordFontSize);
    ui_parts::Localize(name, root.Localization(), key);
    ui::Label& value = ui_parts::AddLabel(row, "Value", kRecordFontSize, {0.6f, 0}, {0.94f, 1});
    value.SetAlignment(engine::render::TextAlign::Right);
    value.SetBold(true);
    value.SetColor(ui_parts::kGold);
    ui_parts::ShowVariable(value, record);
}

// What the sequence needs from the ads: whether a rewarded video is ready, and one shown.
void WireRewardedAds(GameOverSequenceController::SceneReferences& references, GameRoot& root) {
    auto ads = RewardedAdsOf(root);
    // Without a readiness check there is no rewarded video to offer; both callbacks in the
    // references then keep their defaults.
    if (!ads.isReady) {
        return;
    }
    references.isRewardedAdReady = ads.isReady;
    // The lambda keeps its own copy of the show function, because the local ads object is gone
    // once this function returns. The three outcomes are passed on in the same order: rewarded,
    // not rewarded, not loaded.
    references.attemptShowRewardedAd = [show = ads.attemptShow](std::string_view placement,
                                                                engine::Callback<void()> onRewarded,
                                                                engine::Callback<void()> onNotRewarded,
                                                                engine::Callback<void()> onNotLoaded) {
        show(placement, std::move(onRewarded), std::move(onNotRewarded), std::move(onNotLoaded));
    };
}

// A screen of the sequence with its icon.
void AddIcon(SceneObject& panel) {
    // Used by the video offer as well as the hammer offer, since a hammer is what the video pays.
    SceneObject& icon = panel.CreateChild("Icon");
    ui_parts::Centred(icon, {kIconEdge, kIconEdge}, kIconFromTop);
    AddHammerIcon(icon, kIconEdge);
}

// The hammer popup arrives with its title, text, icon and price already in place and only gets its
// buttons here. The other two popups are built whole.
void BuildOffers(engine::Scene& scene, GameRoot& root, GameOverSequenceController& sequence,
                 PopupFrame useHammer) {
    GameOverAssets& states = root.GameOver();
    AddChoice(useHammer.panel, root, "Use Hammer Button", "out_of_moves_use_hammer", true,
              kOfferMainButtonFromTop, [&sequence] { sequence.OnUseHammerPressed(); });
    AddDecline(useHammer.panel, root, kOfferQuietButtonFromTop, [&sequence] { sequence.OnGoToAreYouSure(); });
    Show(useHammer, root, states.outOfMovesUseHammer);

    PopupFrame watchAd = AddPopup(scene, root, "Out Of Moves Ad Popup", kOfferPanelSize, "out_of_moves_title",
                                  "out_of_moves_ad_text");
    AddIcon(watchAd.panel);
    AddChoice(watchAd.panel, root, "Watch Ad Button", "out_of_moves_watch_ad", true, kOfferMainButtonFromTop,
              [&sequence] { sequence.OnWatchAdPressed(); });
    AddDecline(watchAd.panel, root, kOfferQuietButtonFromTop, [&sequence] { sequence.OnGoToAreYouSure(); });
    Show(watchAd, root, states.outOfMovesWatchAd);

    PopupFrame areYouSure = AddPopup(scene, root, "Are You Sure Popup", kQuestionPanelSize,
                                     "are_you_sure_title", "are_you_sure_text");
    // Playing on is the step the screen leads to; giving up is the quiet choice under it.
    AnswerBackKey(AddChoice(areYouSure.panel, root, "No Button", "sys_generic_no", true,
                            kQuestionMainButtonFromTop, [&sequence] { sequence.OnAreYouSureNoPressed(); })
                      .object,
                  root);
    // Giving up is left off the back key. Back on an offer leads to this question, and back here
    // answers No, so repeated back presses alone do not reach OnGoToGameOver through these
    // buttons.
    AddChoice(areYouSure.panel, root, "Give Up Button", "give_up", false, kQuestionQuietButtonFromTop,
              [&sequence] { sequence.OnGoToGameOver(); });
    Show(areYouSure, root, states.outOfMovesAreYouSure);
}

void BuildStatistics(engine::Scene& scene, GameRoot& root, GameOverSequenceController& sequence,
                     AdsDisplayHandler& ads) {
    GameOverAssets& states = root.GameOver();
    // The button actions keep this pointer and use it unchecked, so the UI system must exist
    // before the popups are built and outlast them.
    UISystem* system = root.Ui();
    PopupFrame stats = AddPopup(scene, root, "Game Over Popup", kStatsPanelSize, "game_over_title", "");
    ui_parts::Localize(AddPanelText(stats.panel, "Score Caption", kScoreCaption), root.Localization(),
                       "score", TextCase::UPPERCASE);
    ui::Label& score = AddPanelText(stats.panel, "Score", kScore);
    score.SetBold(true);
    // Bound to the same currentScore variable that the sequence receives in its references, so the
    // popup and the sequence read one score.
    ui_parts::ShowVariable(score, root.Board().currentScore);
    AddRecord(stats.panel, root, 0, "best_today", states.bestDay);
    AddRecord(stats.panel, root, 1, "best_this_week", states.bestWeek);
    AddRecord(stats.panel, root, 2, "best_this_month", states.bestMonth);
    AddRecord(stats.panel, root, 3, "best_this_year", states.bestYear);
    // Both ways out end the game first, which is what reports its end.
    AddChoice(stats.panel, root, "New Game Button", "new_game", true, kStatsMainButtonFromTop,
              [&sequence, system] {
                  // The popups close before the new game starts. With no board controller the
                  // progress is still reset and the popups still close, but no game begins.
                  sequence.ResetProgress();
                  system->OnBackAll();
                  if (BoardController* board = sequence.GetBoardController()) {
                      board->StartNewGame();
                  }
              });
    AnswerBackKey(AddChoice(stats.panel, root, "Menu Button", "menu", false, kStatsQuietButtonFromTop,
                            [&sequence, system] {
                                // The same reset and closing as for a new game, then one further
                                // step back, from the screen under the popups.
                                sequence.ResetProgress();
                                system->OnBackAll();
                                system->OnBack_Screen();
                            })
                      .object,
                  root);
    // Between one game and the next, whichever way out the player takes.
    stats.canvas.AddComponent<InterstitialAdTrigger>(
        InterstitialAdTrigger::Settings{.adsDisplayHandler = &ads,
                                        .adId = std::string(kGameOverInterstitial),
                                        .triggerType = InterstitialAdTriggerType::OnClose});
    // Added directly instead of through Show because the view itself is needed to hook its
    // opening.
    auto& view = stats.canvas.AddComponent<UIBehaviour>(PopupSettings(root, states.gameOverStats));
    // A game that ran out of moves with nothing to offer ends without a choice: its score
    // still counts for the periods. Given up through the offers it was recorded already,
    // and a second record of the same score changes nothing.
    view.onOpen().Add([&sequence] { sequence.UpdateGameOverStats(); });
}

} // namespace

// The returned controller belongs to the scene, so the caller must not delete it. The ads handler
// is kept by pointer in the statistics popup's trigger and has to outlive that popup.
GameOverSequenceController& BuildGameOverSequence(engine::Scene& scene, GameRoot& root,
                                                  AdsDisplayHandler& ads) {
    GameOverAssets& states = root.GameOver();
    // The hammer offer first: the sequence shows its price or the hammers owned.
    PopupFrame useHammer = AddPopup(scene, root, "Out Of Moves Hammer Popup", kOfferPanelSize,
                                    "out_of_moves_title", "out_of_moves_hammer_text");
    AddIcon(useHammer.panel);
    CurrencyAssets& currencies = root.Currencies();
    const HammerPrice price = AddHammerPrice(useHammer.panel, &currencies.hammers, &currencies.hammerCost);

    // Everything here is borrowed: the states, currencies and score from the root, the two price
    // objects from the hammer popup. They must all outlive the controller.
    GameOverSequenceController::SceneReferences references{
        .uiSystem = root.Ui(),
        .outOfMovesWatchAdState = &states.outOfMovesWatchAd,
        .outOfMovesUseHammerState = &states.outOfMovesUseHammer,
        .outOfMovesAreYouSureState = &states.outOfMovesAreYouSure,
        .gameOverStatsState = &states.gameOverStats,
        .usePowerUpState = &root.PowerUps().usePowerUp,
        .adSource = kAdSource,
        .hammer = &currencies.hammers,
        .hammerCostText = price.cost,
        .hammerAmountText = price.amount,
        .currentScore = &root.Board().currentScore,
        .periodBestScores = states.Records()};
    // Has to come before the references are moved into the controller; callbacks set afterwards
    // would not reach it.
    WireRewardedAds(references, root);
    auto& sequence = scene.CreateObject("Game Over Sequence")
                         .AddComponent<GameOverSequenceController>(std::move(references));
    BuildOffers(scene, root, sequence, useHammer);
    BuildStatistics(scene, root, sequence, ads);
    return sequence;
}

} // namespace app
