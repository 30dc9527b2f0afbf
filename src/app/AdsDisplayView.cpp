/*
 * Builds the ad-break popup and the handler that applies the ad rules on the game screen. The two
 * are not linked directly here: they meet in the root's AdsDisplayAssets, where both are given the
 * same popup state and the same diamonds event, and the popup's amount label shows the reward
 * variable the handler is given. Opening the popup raises adBreakAnnounced, the ad sign's trigger,
 * and closing it lowers the flag again. The ads system is looked up once during the build, so it
 * has to be in the root's registry by then.
 */
#include "app/AdsDisplayView.hpp"

#include "ads/AdBreakController.hpp"
#include "ads/AdsDisplayHandler.hpp"
#include "ads/AdsSystem.hpp"
#include "app/GameRoot.hpp"
#include "app/PopupParts.hpp"
#include "app/UiParts.hpp"
#include "board/GameState.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/uitools/UIBehaviour_AdAnimation.hpp"

#include <vector>

namespace app {
namespace {

namespace ui = engine::ui;
using Kestrion::Tallyworks::Ads::AdBreakController;
using Kestrion::Tallyworks::Ads::AdsDisplayHandler;
using Kestrion::Tallyworks::Board::GameState;

// Over the game screen and the queued popups it may interrupt.
constexpr int kAdBreakSortingOrder = 15;
constexpr engine::Vector2 kPanelSize{600, 560};
constexpr TextSlot kTitleSlot{46, 70, 70};
constexpr TextSlot kTextSlot{30, 150, 80};
constexpr TextSlot kAmountSlot{52, 470, 70};
// The ad sign: a gold frame that pulses round a middle that blinks red.
constexpr engine::Vector2 kSignSize{220, 150};
// Measured to the sign's centre: at 150 units high it covers 225 to 375 of the panel's 560.
constexpr float kSignFromTop = 300;
// Half of the border that shows: the middle is smaller by four of these in each direction, which
// leaves 2 * 8 = 16 units of gold on every side.
constexpr float kFrameThickness = 8;
constexpr float kSignRadius = 22;
constexpr engine::Color kRed{0.91f, 0.26f, 0.24f, 1};
constexpr engine::Color kGray{0.42f, 0.45f, 0.56f, 1};

// Builds the sign from two children and puts the animation on the sign itself, next to the group
// it is given. The middle is created after the frame because it has to be drawn over it; the frame
// is a full rectangle, not a ring, and would cover it otherwise.
UIBehaviour_AdAnimation& AddAdSign(ui::CanvasGroup& group, engine::SceneObject& sign, BoolVariable& trigger) {
    engine::SceneObject& frame = sign.CreateChild("Frame");
    ui_parts::Stretched(frame);
    auto& frameImage = frame.AddComponent<ui::Image>();
    frameImage.SetSprite(ui_parts::RoundedRect(kSignRadius));
    frameImage.SetColor(ui_parts::kGold);
    frameImage.SetRaycastTarget(false);

    engine::SceneObject& middle = sign.CreateChild("Middle");
    // 220 x 150 less 32 each way gives 188 x 118, and half the sign's height, 75, puts it at the
    // frame's centre.
    ui_parts::Centred(middle, kSignSize - engine::Vector2{4 * kFrameThickness, 4 * kFrameThickness},
                      kSignSize.y / 2);
    auto& middleImage = middle.AddComponent<ui::Image>();
    // The corner shrinks by the visible border, 22 - 16 = 6, so the gold band keeps its width
    // round the corners. A thicker frame needs a larger kSignRadius, or this falls to zero and
    // below.
    middleImage.SetSprite(ui_parts::RoundedRect(kSignRadius - 2 * kFrameThickness));
    middleImage.SetColor(kRed);
    middleImage.SetRaycastTarget(false);
    ui::Label& label = ui_parts::AddLabel(middle, "Text", 56, {0, 0}, {1, 1});
    label.SetBold(true);
    label.SetText("AD");
    return sign.AddComponent<UIBehaviour_AdAnimation>(std::vector<ui::Image*>{&frameImage}, group,
                                                      middleImage, trigger, kRed, kGray);
}

// The controller comes last because it needs the rect of the amount label, which has to exist by
// then.
void BuildAdBreakPopup(engine::Scene& scene, GameRoot& root) {
    AdsDisplayAssets& ads = root.AdsDisplay();
    PopupFrame frame = AddPopupFrame(scene, "Ad Break Popup", kAdBreakSortingOrder, kPanelSize);
    AddPanelTitle(frame.panel, kTitleSlot, root, "ad_break_title");
    ui_parts::Localize(AddPanelText(frame.panel, "Text", kTextSlot), root.Localization(), "ad_break_text");

    engine::SceneObject& sign = frame.panel.CreateChild("Ad Sign");
    ui_parts::Centred(sign, kSignSize, kSignFromTop);
    auto& group = sign.AddComponent<ui::CanvasGroup>();
    // The sign starts out clear; the animation receives this group along with the trigger.
    group.SetAlpha(0.0f);
    AddAdSign(group, sign, ads.adBreakAnnounced);

    ui::Label& amount = AddPanelText(frame.panel, "Amount", kAmountSlot);
    amount.SetBold(true);
    amount.SetColor(ui_parts::kDiamond);
    ui_parts::ShowVariable(amount, ads.interstitialRewardAmount, "+");

    CurrencyAssets& currencies = root.Currencies();
    // The event given here must stay the one BuildAdsDisplay gives the handler as
    // onAdBreakDiamondsAwarded, or the handler would not hear of the award.
    auto& popup = frame.canvas.AddComponent<AdBreakController>(
        PopupSettings(root, ads.adBreakPopup),
        AdBreakController::Parts{.diamondsText = ui::RectTransform::Of(amount.Owner()),
                                 .currency = &currencies.diamondsItem,
                                 .collectItemResource = &currencies.collectItemResource,
                                 .onDiamondsRewarded = &ads.adBreakDiamondsAwarded});
    // The flag follows the popup's own open and close events. The captured reference stays valid
    // because these assets belong to the root and outlive the scene.
    popup.onOpen().Add([&ads] { ads.adBreakAnnounced.SetValue(true); });
    popup.onClose().Add([&ads] { ads.adBreakAnnounced.SetValue(false); });
}

} // namespace

AdsDisplayHandler& BuildAdsDisplay(engine::Scene& scene, GameRoot& root) {
    BuildAdBreakPopup(scene, root);
    AdsDisplayAssets& display = root.AdsDisplay();
    AdsAssets& ads = root.Ads();
    BoardAssets& board = root.Board();
    ShellAssets& shell = root.Shell();
    ProgressAssets& progress = root.Progress();

    engine::SceneObject& object = scene.CreateObject("Ads Display");
    // Becomes the handler's ignoreStates. A new popup that opens over the game has to be added
    // here, unless the States() of Popups or GameOver already list it.
    std::vector<UIStateBase*> overTheGame{&shell.emptyPopup,
                                          &shell.blockUnlockedPopup,
                                          &shell.levelUpPopup,
                                          &shell.genericPopup,
                                          &root.PowerUps().usePowerUp,
                                          &display.adBreakPopup,
                                          &root.Tutorial().tutorialState};
    // Both groups list their own states, so a popup added to either is picked up without a change
    // here. The loops have to run before the handler is made, as the list is moved into it.
    for (UIStateBase* state : root.Popups().States()) {
        overTheGame.push_back(state);
    }
    for (UIStateBase* state : root.GameOver().States()) {
        overTheGame.push_back(state);
    }
    // The cast leaves adsSystem null if the registry's entry is of another type. The game state is
    // kept in an IntVariable, so the two GameState values are passed as ints to match it.
    return object.AddComponent<AdsDisplayHandler>(AdsDisplayHandler::References{
        .adsSystem = dynamic_cast<AdsSystem*>(root.Registry().Find(AdsSystem::kSystemName)),
        .uiSystem = root.Ui(),
        .statsController = &progress.statsController,
        .analyticsBridge = &progress.analyticsBridge,
        .conditionNoAds = &ads.conditionNoAds,
        .temporarilyNoAds = &ads.temporarilyNoAds,
        .boughtNoAds = &ads.boughtNoAds,
        .hasNoAdsActive = &ads.hadNoAdsActive,
        .adsAreBackShown = &ads.adsAreBackPopupShown,
        .adsTemporarilyDisabled = &ads.adsTemporarilyDisabled,
        .triggerAdsAreBackPopup = &root.Popups().triggerAdsAreBackPopup,
        .interstitialAdSource = AdsDisplayAssets::kInterstitialAdSource,
        .interstitialAdsSettings = &display.interstitialAdsSettings,
        .interstitialAdsSettingsP2E = &display.interstitialAdsSettingsP2E,
        .isP2E = nullptr,
        .levelUpDynamicFeature = &progress.levelUpFeature,
        .currentGameMaxValueInGrid = &board.currentMaxValue,
        .gameplayTimePassed = &progress.gameplayTimePassed,
        .gameState = &board.gameState,
        .mergeChainLength = &board.mergeChainLength,
        .interstitialRewardAmount = &display.interstitialRewardAmount,
        .interstitialsShown = &progress.analytics.interstitialsShown,
        .interstitialAdBreakState = &display.adBreakPopup,
        .onInterstitialClosed = &display.levelUpInterstitialClosed,
        .levelUpPopupState = &shell.levelUpPopup,
        .onAdBreakDiamondsAwarded = &display.adBreakDiamondsAwarded,
        .readyForInputState = static_cast<int>(GameState::ReadyForInput),
        .showingAdBreakState = static_cast<int>(GameState::ShowingAdBreakPopup),
        .bannerActiveStates = {&shell.game},
        .ignoreStates = std::move(overTheGame),
        .showBannerCondition = &display.showBannerCondition,
        .enableAudioAdsStates = {&shell.game},
        .disableAudioAdsStates = {&shell.mainMenu, &shell.medalRoom},
        .requiredBlockValueToEnableAudioAds = &display.requiredBlockValueToEnableAudioAds,
        .minBlockToShowBlockUnlockedAnimation = &board.minUnlockPopupPower});
}

} // namespace app
