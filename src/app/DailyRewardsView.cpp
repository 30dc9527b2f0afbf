/*
 * Builds the daily rewards popup's widgets and wires them to the shared state. The local helpers
 * each make one part, and BuildDailyRewardsPopup places the parts, gathers pointers to them in a
 * settings struct and gives that to the popup component at the end. The multiplier variable ties
 * the strip, the multiplied amount and the ad button together. The ad button and the plain Collect
 * button get their references from one helper, so both claims pay into the same currency and
 * report on the same events. On opening, the popup's day index picks the reward to multiply and
 * the strip starts to swing.
 */
#include "app/DailyRewardsView.hpp"

#include "app/GameRoot.hpp"
#include "app/PopupParts.hpp"
#include "app/RewardFlyInView.hpp"
#include "app/RewardedAds.hpp"
#include "app/UiParts.hpp"
#include "engine/Callback.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/localization/LocalizedTextWithKeySelection_GenericVariable.hpp"
#include "framework/time/TimeController.hpp"
#include "progression/DailyRewardGift.hpp"
#include "progression/DailyRewardsPopup.hpp"
#include "progression/RewardMultiplierAnimationController.hpp"
#include "progression/RewardMultiplierCustomLayout.hpp"
#include "progression/RewardedAdButton.hpp"
#include "progression/RewardedAdButtonStatus.hpp"
#include "shell/ui/UISystem.hpp"
#include "shell/widgets/AnimateCoinAmountHelper.hpp"

#include <string>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::UI::AnimateCoinAmountHelper;
using Kestrion::Tallyworks::UI::ClaimRewardButton;
using Kestrion::Tallyworks::UI::DailyRewardGift;
using Kestrion::Tallyworks::UI::DailyRewardsPopup;
using Kestrion::Tallyworks::UI::DailyRewardsPopupSettings;
using Kestrion::Tallyworks::UI::RewardedAdButton;
using Kestrion::Tallyworks::UI::RewardedAdButtonReferences;
using Kestrion::Tallyworks::UI::RewardedAdButtonStatus;
namespace ui = engine::ui;

// Over the main menu and its screens' popups, under the generic popup.
constexpr int kDailySortingOrder = 16;
constexpr engine::Vector2 kPanelSize{660, 980};
constexpr float kCounterRowHeight = 100;
constexpr float kCounterRestingAlpha = 0.75f;
constexpr float kCounterFade = 0.25f;
constexpr TextSlot kTitle{46, 150, 60};
// Five gifts and four gaps take 5 * 112 + 4 * 12 = 608 units, which leaves 52 of the panel's 660.
// A sixth day or wider gifts would not fit without a change here.
constexpr engine::Vector2 kGiftSize{112, 176};
constexpr float kGiftGap = 12;
constexpr float kGiftsFromTop = 310;
constexpr float kFrameWidth = 6;
constexpr engine::Color kGiftColor{30 / 255.0f, 36 / 255.0f, 70 / 255.0f, 1};
constexpr engine::Color kGem{0.36f, 0.86f, 1.0f, 1};
constexpr float kStripFromTop = 520;
// Split evenly between the cells: 600 / 5 = 120 units each.
constexpr float kStripWidth = 600;
constexpr float kStripHeight = 64;
constexpr int kStripCells = 5;
constexpr float kArrowEdge = 26;
constexpr TextSlot kMultipliedAmount{52, 605, 70};
constexpr engine::Vector2 kButtonSize{440, 100};
constexpr float kPlayMarkerSize = 40;
constexpr float kWatchFromTop = 700;
// Close stands in the same place as Collect, so the popup has to show only one of the two at a
// time.
constexpr float kCollectFromTop = 830;
constexpr TextSlot kCountdown{36, 600, 60};
// The arrow crosses the strip in this long, each way.
constexpr float kSwingSeconds = 1.2f;
// In the order of the multipliers 2, 3 and 5, which AddStrip pairs with these by index.
constexpr engine::Color kCellColors[] = {
    {0.65f, 0.75f, 0.95f, 1}, {0.5f, 0.95f, 0.6f, 1}, {1.0f, 0.84f, 0.29f, 1}};

// The images made here are decoration. With raycasts off they don't take touches meant for the
// buttons.
ui::Image& AddRounded(SceneObject& object, float radius, engine::Color color) {
    auto& image = object.AddComponent<ui::Image>();
    image.SetSprite(ui_parts::RoundedRect(radius));
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// A gem: a small square stood on its corner, as the counters draw it.
void AddGem(SceneObject& parent, float edge, float fromTop) {
    SceneObject& gem = parent.CreateChild("Gem");
    ui_parts::Centred(gem, {edge, edge}, fromTop).SetLocalEulerAngles({0, 0, 45});
    AddRounded(gem, 4, kGem);
}

// Makes one day's slot, with day counting from 0. The collected and uncollected looks lie over
// each other in the same area, and the collected one starts switched off. The amount label gets no
// text here: it goes to the DailyRewardGift, together with the containers, as that component's
// part.
DailyRewardGift& AddGift(SceneObject& row, int day, GameRoot& root) {
    SceneObject& slot = row.CreateChild("Day " + std::to_string(day + 1));
    auto& rect = slot.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.SetSizeDelta(kGiftSize);
    // Measured from the row's left edge to the slot's centre. Day 0 is at 56 and day 4 at 56 + 4 *
    // 124 = 552, so the last slot ends at 608, exactly the row's width.
    rect.SetAnchoredPosition({kGiftSize.x / 2 + static_cast<float>(day) * (kGiftSize.x + kGiftGap), 0});
    auto& group = slot.AddComponent<ui::CanvasGroup>();
    SceneObject& frame = slot.CreateChild("Frame");
    // The frame reaches 6 units past the slot on each side. The back is created after it and
    // covers the middle, which leaves a gold rim.
    ui_parts::Stretched(frame).SetOffsetMin({-kFrameWidth, -kFrameWidth});
    ui::RectTransform::Of(frame)->SetOffsetMax({kFrameWidth, kFrameWidth});
    AddRounded(frame, 18, ui_parts::kGold);
    SceneObject& back = slot.CreateChild("Back");
    ui_parts::Stretched(back);
    AddRounded(back, 16, kGiftColor);
    ui::Label& title = ui_parts::AddLabelAt(slot, "Title", 22, {kGiftSize.x, 30}, 24);
    // Without a localization system the title gets no text and the rest of the gift is still
    // built. The number in the title comes from dayNumbers, which holds 1 for index 0.
    if (LocalizationSystem* localization = root.Localization()) {
        title.Owner().AddComponent<LocalizedTextWithKeySelection_GenericVariable>(
            title, *localization, "daily_rewards_day",
            *root.DailyRewards().dayNumbers[static_cast<std::size_t>(day)]);
    }
    SceneObject& uncollected = slot.CreateChild("Uncollected");
    ui_parts::Stretched(uncollected);
    AddGem(uncollected, 34, 82);
    ui::Label& amount = ui_parts::AddLabelAt(uncollected, "Amount", 32, {kGiftSize.x, 40}, 140);
    amount.SetBold(true);
    SceneObject& collected = slot.CreateChild("Collected", false);
    ui_parts::Stretched(collected);
    ui::Label& tick = ui_parts::AddLabelAt(collected, "Tick", 64, {kGiftSize.x, 80}, 104);
    tick.SetText("\u2713");
    tick.SetColor(ui_parts::kGreen);
    return slot.AddComponent<DailyRewardGift>(DailyRewardGift::Parts{.canvasGroup = &group,
                                                                     .frameContainer = &frame,
                                                                     .uncollectedContainer = &uncollected,
                                                                     .collectedContainer = &collected,
                                                                     .rewardText = &amount});
}

// Builds the strip's cells and arrow and returns the controller that moves the arrow, which the
// popup's handlers reset, start and stop. The cells' labels are left without text: the controller
// gets them along with the table of multipliers and colours.
RewardMultiplierAnimationController& AddStrip(SceneObject& panel, GameRoot& root) {
    DailyRewardsAssets& daily = root.DailyRewards();
    SceneObject& strip = panel.CreateChild("Multiplier Strip");
    ui_parts::Centred(strip, {kStripWidth, kStripHeight}, kStripFromTop);
    AddRounded(strip, kStripHeight / 2, kGiftColor);
    RewardMultiplierSettings settings;
    const float cellWidth = kStripWidth / kStripCells;
    for (int cell = 0; cell < kStripCells; ++cell) {
        SceneObject& object = strip.CreateChild("Cell " + std::to_string(cell));
        auto& rect = object.AddComponent<ui::RectTransform>();
        // Anchored to the strip's left edge and stretched over its height, so only x has to be
        // worked out. The centres fall at 60, 180, 300, 420 and 540.
        rect.SetAnchors({0, 0}, {0, 1});
        rect.SetSizeDelta({cellWidth, 0});
        rect.SetAnchoredPosition({cellWidth / 2 + static_cast<float>(cell) * cellWidth, 0});
        ui::Label& label = ui_parts::AddLabel(object, "Value", 34, {0, 0}, {1, 1});
        label.SetBold(true);
        settings.cells.push_back(&label);
    }
    settings.details = {{2, kCellColors[0]}, {3, kCellColors[1]}, {5, kCellColors[2]}};
    SceneObject& arrow = strip.CreateChild("Arrow");
    auto& arrowRect = arrow.AddComponent<ui::RectTransform>();
    // Hung from the middle of the strip's top edge, so the arrow's x is 0 at the middle cell,
    // negative to the left and positive to the right. The swing positions below rely on this.
    arrowRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    arrowRect.SetSizeDelta({kArrowEdge, kArrowEdge});
    arrowRect.SetLocalEulerAngles({0, 0, 45});
    AddRounded(arrow, 3, engine::Color::White());
    settings.rewardMultiplierVariable = &daily.rewardMultiplier;
    settings.use5xMultiplierAnimation = &daily.use5xMultiplierAnimation;
    settings.arrowTransform = &arrowRect;
    settings.width = kStripWidth;
    // The outermost cells' centres, counted from the middle: 300 - 60 = 240. Starting at -240 puts
    // the arrow over the middle of the first cell and not on the strip's rim.
    const float edge = kStripWidth / 2 - cellWidth / 2;
    settings.swing = {.startPosition = -edge, .seconds = kSwingSeconds, .loops = -1};
    // Position 0 is the middle cell, and the time is half the normal one, 0.6 s.
    settings.swing5x = {.startPosition = 0, .seconds = kSwingSeconds / 2, .loops = 1};
    return strip.AddComponent<RewardMultiplierAnimationController>(std::move(settings));
}

// The references both claim buttons share. Only the canvas group and the ad source differ between
// them. The base reward is the first day's, since the day to pay is known only once the popup
// opens; the popup gets both buttons in claimRewardButtons. The assets' constructor fills the
// rewards array, so front() holds a variable here.
ClaimRewardButton::SceneReferences Claim(GameRoot& root, ui::CanvasGroup& group, std::string source) {
    return {.targetPosition = nullptr,
            .currency = &root.Progress().diamonds,
            .baseReward = root.DailyRewards().rewards.front().get(),
            .animationDiamondsToAward = &root.Board().diamondsToAward,
            .canvasGroup = &group,
            .adSource = std::move(source),
            .shouldAnimateTopElementsDiamonds = true,
            .onPlayDiamondsAnimation = &root.Board().diamondsFlyIn,
            .onAnimationFinishEvent = &root.DailyRewards().coinsArrived,
            .animateTopElementsDiamondsEvent = &root.DailyRewards().animateCounter};
}

} // namespace

// Must run after the root's assets and UI system exist, because their addresses are taken here and
// used later by the handlers. The scene owns the widgets and components. The root owns the
// variables and events and has to outlive the popup.
void BuildDailyRewardsPopup(engine::Scene& scene, GameRoot& root) {
    DailyRewardsAssets& daily = root.DailyRewards();
    PopupFrame frame = AddPopupFrame(scene, "Daily Rewards Popup", kDailySortingOrder, kPanelSize);
    SceneObject& panel = frame.panel;
    RewardFlyIn flyIn =
        BuildRewardFlyIn(frame.canvas, panel, kCounterRowHeight, daily.dailyRewardsPopup, root);
    // The counter rests a little dimmed and comes up while a claim's coins fly into it.
    SceneObject& counter = flyIn.diamondCounter.Owner();
    auto& counterGroup = counter.AddComponent<ui::CanvasGroup>();
    counterGroup.SetAlpha(kCounterRestingAlpha);
    // The helper is given the same three events that Claim hands to the buttons, so a claim from
    // either one drives this counter. Its startAlpha has to match the alpha set above, hence the
    // shared constant.
    counter.AddComponent<AnimateCoinAmountHelper>(
        AnimateCoinAmountHelper::Parts{.canvas = counter.AddComponent<ui::Canvas>(),
                                       .canvasGroup = counterGroup,
                                       .coinAnimationEvent = root.Board().diamondsFlyIn,
                                       .animationFinishEvent = daily.coinsArrived,
                                       .shouldRunAnimationEvent = daily.animateCounter,
                                       .startAlpha = kCounterRestingAlpha,
                                       .animationDuration = kCounterFade});

    AddPanelTitle(panel, kTitle, root, "daily_rewards_title");

    SceneObject& row = panel.CreateChild("Gifts");
    // The row is as wide as its gifts and gaps, 608 units, because AddGift counts positions from
    // the row's left edge. A wider row would leave the gifts off centre.
    ui_parts::Centred(
        row,
        {DailyRewardsAssets::kDays * kGiftSize.x + (DailyRewardsAssets::kDays - 1) * kGiftGap, kGiftSize.y},
        kGiftsFromTop);
    DailyRewardsPopupSettings settings;
    for (int day = 0; day < DailyRewardsAssets::kDays; ++day) {
        // Gifts and rewards are filled in step, so the same index means the same day in both
        // lists.
        settings.gifts.push_back(&AddGift(row, day, root));
        settings.rewards.push_back(daily.rewards[static_cast<std::size_t>(day)].get());
    }

    // Due with an ad ready: the strip, the multiplied amount and the ad button.
    SceneObject& due = panel.CreateChild("Due");
    // One container for the strip, the multiplied amount and the ad button, so that the popup can
    // switch them as a whole.
    ui_parts::Stretched(due);
    RewardMultiplierAnimationController& strip = AddStrip(due, root);
    ui::Label& amount = AddPanelText(due, "Multiplied Amount", kMultipliedAmount);
    amount.SetBold(true);
    amount.SetColor(kGem);

    ui_parts::ButtonParts watch =
        ui_parts::AddButton(due, "Watch Ad Button", kButtonSize, kWatchFromTop, ui_parts::kGold);
    ui_parts::Localize(watch.caption, root.Localization(), "daily_rewards_watch", TextCase::UPPERCASE);
    auto& watchGroup = watch.object.AddComponent<ui::CanvasGroup>();
    RewardedAdButtonReferences ad;
    // The ad button needs more than a plain claim: the ads themselves, the multiplier to apply,
    // and the states that matter around a video, such as a running tutorial or an ad already on
    // display.
    ad.ads = RewardedAdsOf(root);
    ad.multiplier = &daily.rewardMultiplier;
    ad.tutorialInProgress = &root.Tutorial().tutorialInProgress;
    ad.displayingAdVariable = &root.Progress().displayingAd;
    ad.uiSystem = root.Ui();
    ad.stateToReactTo = &daily.dailyRewardsPopup;
    ad.fakeRewardedAds = &root.DeveloperTools().fakeRewardedAds;
    ad.pauseEvent = &root.PauseEvent();
    // The source "daily_reward_ad" keeps this claim apart from the plain one, which passes
    // "daily_reward".
    auto& adButton = watch.object.AddComponent<RewardedAdButton>(Claim(root, watchGroup, "daily_reward_ad"),
                                                                 std::move(ad));
    watch.button.OnClick().Add(engine::Bind<&RewardedAdButton::OnButtonPressed>(&adButton));
    // The play sign at the button's left says a video is ready to watch.
    ui::Label& play = ui_parts::AddLabel(watch.object, "Video Marker", kPlayMarkerSize, {0, 0}, {0.2f, 1});
    play.SetText("\u25B6");
    // Works on the play sign's object alone, so the button itself is not its concern.
    watch.object.AddComponent<RewardedAdButtonStatus>(
        RewardedAdButtonStatus::References{.ads = RewardedAdsOf(root),
                                           .targetObject = &play.Owner(),
                                           .fakeRewardedAds = &root.DeveloperTools().fakeRewardedAds});
    // Starts on the first day's reward as a placeholder; the onOpen handler below sets the current
    // day's before the amount matters.
    auto& multiplied = due.AddComponent<RewardMultiplierCustomLayout>(
        &amount, nullptr, daily.rewards.front().get(), &daily.rewardMultiplier);

    ui_parts::ButtonParts collect =
        ui_parts::AddButton(panel, "Collect Button", kButtonSize, kCollectFromTop, ui_parts::kGreen);
    ui_parts::Localize(collect.caption, root.Localization(), "daily_rewards_collect", TextCase::UPPERCASE);
    auto& collectGroup = collect.object.AddComponent<ui::CanvasGroup>();
    // The plain claim: the same references as the ad button, without the ad's and without the
    // multiplier.
    auto& collectButton =
        collect.object.AddComponent<ClaimRewardButton>(Claim(root, collectGroup, "daily_reward"));
    collect.button.OnClick().Add(engine::Bind<&ClaimRewardButton::OnButtonPressed>(&collectButton));
    AnswerBackKey(collect.object, root);

    // Claimed: the countdown and a way out.
    ui::Label& countdown = AddPanelText(panel, "Next Reward Time", kCountdown);
    // Bound to the timer variable and not to a fixed text, so the label has the remaining time to
    // show. Without a localization system it stays without text.
    if (LocalizationSystem* localization = root.Localization()) {
        countdown.Owner().AddComponent<LocalizedTextWithKeySelection_GenericVariable>(
            countdown, *localization, "daily_rewards_next", daily.nextRewardTimer);
    }
    // Read once here and used by the Close and ContinueEvent handlers without a null check, so the
    // root must already have its UI system when the popup is built.
    UISystem* system = root.Ui();
    ui_parts::ButtonParts close =
        ui_parts::AddButton(panel, "Close Button", kButtonSize, kCollectFromTop, ui_parts::kBlue);
    ui_parts::Localize(close.caption, root.Localization(), "daily_rewards_close", TextCase::UPPERCASE);
    close.button.OnClick().Add([system] { system->OnBack(); });
    AnswerBackKey(close.object, root);

    // Asked through the ad button, so the popup and the button go by the same answer on whether a
    // video is ready.
    settings.isRewardedAdReady = [&adButton] { return adButton.IsRewardedAdReady(); };
    settings.lastDailyBonusStreak = &daily.dailyBonusStreak;
    settings.lastRewardedTimeVariable = &daily.nextRewardTime;
    settings.nextRewardTimer = &daily.nextRewardTimer;
    // Points to the whole Due container, not only to the button: hiding it takes the strip and the
    // multiplied amount away too.
    settings.watchAddButton = &due;
    settings.collectButton = &collect.object;
    settings.closeScreenButton = &close.object;
    settings.nextRewardTimeText = &countdown.Owner();
    // Both entries are used as ClaimRewardButton, the ad button through its base class.
    settings.claimRewardButtons = {&adButton, &collectButton};
    settings.fakeRewardedAds = &root.DeveloperTools().fakeRewardedAds;
    settings.localNow = DailyRewardsAssets::LocalNow;
    // Last, so that it finds its widgets in place.
    auto& popup = frame.canvas.AddComponent<DailyRewardsPopup>(PopupSettings(root, daily.dailyRewardsPopup),
                                                               std::move(settings));
    // The captured names are references to components and assets, so they stay valid after this
    // function returns; a local value captured this way would dangle.
    popup.onOpen().Add([&strip, &multiplied, &popup, &daily] {
        // DayIndex goes into the array unchecked and must lie between 0 and 4. With index 2 the
        // default base is 30 diamonds, which the multiplier 5 turns into 150.
        multiplied.SetBaseAmount(daily.rewards[static_cast<std::size_t>(popup.DayIndex())].get());
        // Reset comes before start, so that a second opening begins a fresh swing and doesn't go
        // on from where the last one stopped.
        strip.ResetAnimation();
        strip.StartAnimation();
    });
    // Stopping at the press keeps the multiplier under the arrow as it was when the player chose
    // it, while the video plays.
    adButton.Pressed().Add([&strip] { strip.StopAnimation(); });
    // Claimed: the next gift is due at midnight, saved as the gift starts to pay so that a
    // run ended during the coins cannot claim it again; the popup closes once they are in.
    for (ClaimRewardButton* button : {static_cast<ClaimRewardButton*>(&adButton), &collectButton}) {
        // Subscribed on both buttons, so a claim through a video and a plain one save and close in
        // the same way.
        button->Rewarding().Add([&popup] { popup.SaveRewardedTime(); });
        button->ContinueEvent().Add([system] { system->OnBack(); });
    }
}

} // namespace app
