/*
 * Follows a level-up from the block counter to the progress bar and on to the queued popup.
 * Removing blocks raises the progress, which the bar shows as the width of its fill; reaching the
 * target queues the popup and freezes the bar at full. The popup borrows the bar's medal while it
 * is open and hands it back when it closes, after which the bar moves on to the new level. Tests
 * drive this by counting blocks, stepping frames and closing the popup through the UI system.
 */
#include "ProgressionFixture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Shine.hpp"
#include "framework/animation/AnimationController.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/LevelProgressBarController.hpp"
#include "progression/LevelProgressPopup.hpp"
#include "progression/LevelProgressSettings.hpp"
#include "progression/UI_MedalView.hpp"
#include "progression/XpManager.hpp"
#include "shell/QueueablePopupsController.hpp"
#include "shell/ui/UIState.hpp"
#include "shell/ui/UIStatePopup.hpp"
#include "shell/ui/UISystem.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>

namespace {

using Kestrion::Tallyworks::UI::LevelProgressBarController;
using Kestrion::Tallyworks::UI::LevelProgressPopup;
using Kestrion::Tallyworks::UI::QueueablePopupsController;
using Kestrion::Tallyworks::UI::QueuedScreenDetails;
using Kestrion::Tallyworks::UI::ScreenType;
using Kestrion::Tallyworks::UI::UI_MedalView;
using ::testing::ElementsAre;
using R = CompleteLevelRequirements;

// Expected fill widths are fractions of this: a progress of 0.5 is 300.
constexpr float kBarWidth = 600.0f;
constexpr float kFillHeight = 30.0f;
constexpr float kShowDelay = 0.3f;

engine::ui::RectTransform& AddRect(engine::SceneObject& object, engine::Vector2 size) {
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
}

// The game screen's bar and the level-up popup of the queue, over the shipped texts. The
// player is at level 1 (shown as 2), which takes 10 blocks; the next level takes 50.
class LevelBarTest : public progressiontest::ProgressionFixture {
protected:
    // The order counts here. The level and the table are set before the XP manager is enabled, so
    // it starts with a target. The popup exists before the queue that lists it, and the queue
    // before the bar that uses it.
    LevelBarTest() {
        localization.Initialize();
        ui.SetEmptyPopup(&emptyPopup);
        game.Activate();
        statsVariables.currentLevel.SetValue(1);
        table.SetValue(LevelProgressSettings{
            {{1, R::NumberOfBlocksRemoved, 10, 0, 0}, {2, R::NumberOfBlocksRemoved, 50, 0, 0}}});
        xp.OnEnable();
        // As the scene builds them: the bar's medal, the popup, the queue of the popup,
        // then the bar that queues it.
        BuildMedal();
        BuildPopup();
        Kestrion::Tallyworks::UI::QueueablePopupsSettings queue;
        queue.uiSystem = &ui;
        queue.emptyPopup = &emptyPopup;
        queue.screens = {{ScreenType::LevelUp, &levelUpState, popup}};
        queue.showScreenDelay = kShowDelay;
        popups = &scene().CreateObject("Popups").AddComponent<QueueablePopupsController>(std::move(queue));
        // The queue outlives every controller: each test starts from an empty one.
        popups->Reset();
        BuildBar();
        // The popup and the bar need each other. The popup is built first without the bar and
        // receives it here, before any test can open it.
        popup->SetLevelProgressBarController(bar);
        // One step lets the new components start, so tests begin with a bar that already shows its
        // level.
        Step();
    }
    // Matches the OnEnable of the constructor, while the variables that the manager points to
    // still exist.
    ~LevelBarTest() override { xp.OnDisable(); }

    void BuildMedal() {
        // Stays inactive until BuildBar has added the rest, so the screen does not start half
        // built.
        gameScreen = &scene().CreateObject("GameScreen", false);
        AddRect(*gameScreen, {1080, 1920});
        gameScreen->AddComponent<engine::ui::Canvas>();
        medalSlot = &gameScreen->CreateChild("MedalSlot");
        AddRect(*medalSlot, {100, 100});
        engine::SceneObject& medalObject = medalSlot->CreateChild("Medal");
        AddRect(medalObject, {100, 100});
        // Built apart from the bar because the popup, which comes first, already needs a pointer
        // to this medal.
        medal = &medalObject.AddComponent<UI_MedalView>();
    }

    void BuildBar() {
        engine::SceneObject& root = *gameScreen;
        engine::SceneObject& background = root.CreateChild("FillBackground");
        auto& backgroundRect = AddRect(background, {kBarWidth, 40});
        engine::SceneObject& fillObject = background.CreateChild("Fill");
        fill = &AddRect(fillObject, {0, kFillHeight});
        // With the pivot at the left edge, a change of width moves only the right end, so the fill
        // grows in one direction.
        fill->SetPivot({0, 0.5f});
        fillShine = &fillObject.AddComponent<engine::ui::Shine>();
        label = &root.CreateChild("Level").AddComponent<engine::ui::Label>();
        barAnimation = &root.AddComponent<AnimationController>();
        bar = &root.AddComponent<LevelProgressBarController>(
            LevelProgressBarController::Parts{&localization, label, &backgroundRect, fill, medal, &xp,
                                              &progress, &statsVariables.currentLevel},
            LevelProgressBarController::LevelUpParts{popups, barAnimation, nullptr, fillShine});
        // Switched on last, once the bar has all its parts.
        root.SetActive(true);
    }

    void BuildPopup() {
        engine::SceneObject& root = scene().CreateObject("LevelUpPopup", false);
        AddRect(root, {1080, 1920});
        root.AddComponent<engine::ui::Canvas>();
        root.AddComponent<engine::ui::CanvasGroup>();
        engine::SceneObject& content = root.CreateChild("Content");
        AddRect(content, {1080, 1920});
        boardBackground = &AddRect(content.CreateChild("BoardBackground"), {1000, 1200});
        // Moved away from the centre on purpose. The details and the overlay start elsewhere, so
        // finding them at this position later proves that the popup moved them.
        boardBackground->SetAnchoredPosition({0, -200});
        details = &AddRect(content.CreateChild("LevelDetails"), {900, 500});
        overlay = &AddRect(content.CreateChild("Overlay"), {1080, 1920});
        subtitle = &content.CreateChild("Subtitle").AddComponent<engine::ui::Label>();
        popupMedalSlot = &content.CreateChild("MedalSlot");
        AddRect(*popupMedalSlot, {200, 200});
        engine::SceneObject& previousObject = content.CreateChild("PreviousMedal");
        AddRect(previousObject, {100, 100});
        previousMedal = &previousObject.AddComponent<UI_MedalView>();
        buttons = &content.CreateChild("Buttons");
        buttonsRect = &AddRect(*buttons, {600, 200});
        // Two controllers on one object: this one animates the popup, the next one only its
        // buttons, which appear later than the rest.
        popupAnimation = &root.AddComponent<AnimationController>();
        buttonsAnimation = &root.AddComponent<AnimationController>();
        // Counts the starts, so a test can see that the buttons were shown and that it happened
        // once.
        buttonsAnimation->OnStart().Add([this] { ++buttonsShown; });
        UIBehaviourSettings settings;
        settings.uiSystem = &ui;
        settings.activeStates = {&levelUpState};
        // The current medal is the bar's own and not a copy, so the popup has to give it back. The
        // buttons are listed as depending on the interstitial, which ties them to the event passed
        // in above.
        popup = &root.AddComponent<LevelProgressPopup>(
            std::move(settings),
            LevelProgressPopup::Parts{.localizationSystem = &localization,
                                      .currentLevelVariable = &statsVariables.currentLevel,
                                      .onLevelUpInterstitialClosed = &interstitialClosed,
                                      .animationController = popupAnimation,
                                      .buttonsAnimationController = buttonsAnimation,
                                      .currentMedalParent = popupMedalSlot,
                                      .boardBackground = boardBackground,
                                      .levelDetailsBackground = details,
                                      .overlay = overlay,
                                      .subtitle = subtitle,
                                      .previousMedal = previousMedal,
                                      .currentMedal = medal,
                                      .interstitialDependentObjects = {buttons}});
        root.SetActive(true);
    }

    // Completes level 1 (shown as 2) with ten blocks.
    void CompleteLevel() {
        // Ten is exactly the target of level 1, so the level completes with nothing left over.
        stats.UpdateBlocksRemoved(10);
        Step();
    }
    // The end of the move shows the queue; the popup opens after the queue's delay.
    void ShowQueuedPopup() {
        popups->TryToShowNextScreen({});
        // Plays slightly longer than the delay, 0.35 seconds against 0.3, so that rounding of the
        // frame times cannot leave the popup unopened.
        Play(kShowDelay + 0.05);
    }
    float FillWidth() const { return fill->SizeDelta().x; }

    // The declaration order follows the references: the language comes before the localization,
    // the UI system before its states, and the table and the progress before the XP manager that
    // takes their addresses. Destruction runs the other way round.
    LanguageVariable language{"PlayerData_Language", SystemLanguage::English};
    LocalizationSystem localization{language, nullptr};
    UISystem ui;
    UIState game{"Game", &ui};
    UIStatePopup levelUpState{"LevelUp", &ui};
    UIStatePopup emptyPopup{"EmptyPopup", &ui};
    LevelProgressVariable table{"level_progress_settings", std::nullopt};
    FloatVariable progress{"PlayerData_CurrentLevelProgress", 0.0f};
    XpManager xp{{&table, &stats, &statsVariables.currentLevel, &progress, nullptr, nullptr}};
    SimpleEvent interstitialClosed;

    // These pointers are set by the Build functions. The objects belong to the scene, so the
    // fixture does not delete them.
    QueueablePopupsController* popups = nullptr;
    engine::SceneObject* gameScreen = nullptr;
    LevelProgressBarController* bar = nullptr;
    engine::ui::RectTransform* fill = nullptr;
    engine::ui::Shine* fillShine = nullptr;
    engine::ui::Label* label = nullptr;
    engine::SceneObject* medalSlot = nullptr;
    UI_MedalView* medal = nullptr;
    AnimationController* barAnimation = nullptr;

    LevelProgressPopup* popup = nullptr;
    engine::ui::RectTransform* boardBackground = nullptr;
    engine::ui::RectTransform* details = nullptr;
    engine::ui::RectTransform* overlay = nullptr;
    engine::ui::Label* subtitle = nullptr;
    engine::SceneObject* popupMedalSlot = nullptr;
    UI_MedalView* previousMedal = nullptr;
    engine::SceneObject* buttons = nullptr;
    engine::ui::RectTransform* buttonsRect = nullptr;
    AnimationController* popupAnimation = nullptr;
    AnimationController* buttonsAnimation = nullptr;
    int buttonsShown = 0;
};

TEST_F(LevelBarTest, StartShowsTheLevelItsMedalAndTheProgress) {
    // The stored level is 1; the bar shows one more, the level being played for.
    EXPECT_EQ(label->Text(), "Level 2");
    EXPECT_EQ(medal->ShownLevel(), 2) << "the medal of the level being played for";
    EXPECT_FLOAT_EQ(FillWidth(), 0.0f);
    EXPECT_FLOAT_EQ(fill->SizeDelta().y, kFillHeight);

    // The values are set behind the bar's back: 4 blocks at level 2, whose target is 50, make a
    // progress of 0.08. That is a width of 48; against the old target of 10 it would be 240.
    statsVariables.currentXpBlocksRemoved.SetValue(4);
    statsVariables.currentLevel.SetValue(2);
    // Activating shows the current state without a glide, which is why no frame is stepped before
    // the width is checked.
    bar->Activated();
    EXPECT_EQ(label->Text(), "Level 3");
    EXPECT_FLOAT_EQ(FillWidth(), 0.08f * kBarWidth) << "shown at once, against the new level's target";
}

TEST_F(LevelBarTest, TheFillGlidesToTheProgressInAThirdOfASecond) {
    stats.UpdateBlocksRemoved(5);
    Step(); // the counter's listener stores 0.5, whose own listener starts the fill
    EXPECT_FLOAT_EQ(progress.Value(), 0.5f);
    StepFrames(10);
    // The fill moves at an even pace. Ten frames at 60 per second are a sixth of a second, so with
    // a duration of a third of a second about half of the 300 is reached, roughly 150. The
    // tolerance allows for frame rounding.
    EXPECT_NEAR(FillWidth(), 300.0f * 10.0f / 60.0f / LevelProgressBarController::kFillDuration, 1.0f);
    // A full duration on top of the ten frames takes the glide past its end, where it must stop at
    // the target and not overshoot.
    Play(LevelProgressBarController::kFillDuration);
    EXPECT_FLOAT_EQ(FillWidth(), 300.0f);
}

TEST_F(LevelBarTest, ALevelUpFillsTheBarAndQueuesThePopupOnce) {
    int animations = 0;
    // Added before the level is completed, so the start of the animation cannot be missed.
    barAnimation->OnStart().Add([&animations] { ++animations; });
    CompleteLevel();
    Play(1);

    EXPECT_TRUE(bar->ProgressScreenAddedToQueue());
    EXPECT_THAT(popups->QueuedScreens(), ElementsAre(QueuedScreenDetails{ScreenType::LevelUp, -1}));
    // The bar must ignore the progress falling back to 0 at this point, or it would empty before
    // the player has seen the level-up.
    EXPECT_FLOAT_EQ(FillWidth(), kBarWidth) << "full, though the progress is back to 0";
    EXPECT_FLOAT_EQ(progress.Value(), 0.0f);
    EXPECT_TRUE(fillShine->Loop());
    EXPECT_EQ(animations, 1);
    EXPECT_EQ(label->Text(), "Level 2") << "the old level until the popup closes";

    // Forces a second completion while the first popup is still queued. The blocks after it change
    // the progress as well, and neither may add a second entry or move the fill.
    xp.SetCompletion(1.0f);
    stats.UpdateBlocksRemoved(3);
    Play(1);
    EXPECT_EQ(popups->QueuedScreens().size(), 1u) << "a second level-up waits for the popup";
    EXPECT_FLOAT_EQ(FillWidth(), kBarWidth);
}

TEST_F(LevelBarTest, ThePopupShowsTheNewLevelAndClosingItHandsTheBarBack) {
    CompleteLevel();
    ShowQueuedPopup();

    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(subtitle->Text(), "You reached level 3!");
    // The medal object itself is moved under the popup, so the game screen's slot is without it
    // for as long as the popup is open.
    EXPECT_EQ(medal->Owner().Parent(), popupMedalSlot) << "the bar's medal is borrowed";
    EXPECT_EQ(medal->ShownLevel(), 2) << "still the medal just earned";
    EXPECT_EQ(previousMedal->ShownLevel(), 1);
    // Both follow the board to y = -200, although they were built at the centre.
    EXPECT_EQ(details->AnchoredPosition(), boardBackground->AnchoredPosition());
    EXPECT_EQ(overlay->AnchoredPosition(), boardBackground->AnchoredPosition());
    // The details take the board's height, 1200 instead of their own 500, but keep their width of
    // 900 and not the board's 1000.
    EXPECT_FLOAT_EQ(details->GetRect().height, 1200.0f);
    EXPECT_FLOAT_EQ(details->GetRect().width, 900.0f);
    // Scaled to nothing, so the buttons can be neither seen nor pressed until the interstitial has
    // closed.
    EXPECT_EQ(buttonsRect->LocalScale(), (engine::Vector3{0, 0, 0}));

    interstitialClosed.Invoke();
    Step();
    EXPECT_EQ(buttonsShown, 1);

    // Displaces the medal as an animation might, so the check below shows that handing it back
    // also resets its position.
    medal->RectTransform()->SetLocalPosition({50, 60, 0});
    // Closing by the back action has to do the whole handover, and the second of play lets the
    // closing finish.
    ui.OnBack();
    Play(1);

    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(medal->Owner().Parent(), medalSlot);
    EXPECT_EQ(medal->RectTransform()->LocalPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_FALSE(bar->ProgressScreenAddedToQueue());
    EXPECT_EQ(label->Text(), "Level 3");
    EXPECT_EQ(medal->ShownLevel(), 3);
    // The requirement now comes from the second row of the table, so progress is measured against
    // 50 blocks.
    EXPECT_EQ(xp.CurrentLevelProgressDetails().NumberOfBlocksRemoved, 50);
    EXPECT_FLOAT_EQ(FillWidth(), 0.0f);
    EXPECT_FALSE(fillShine->Loop());
    // The popup must remove its listener when it closes. Left in place, listeners would pile up
    // with each opening, and a later event would reach a closed popup.
    EXPECT_EQ(interstitialClosed.ListenerCount(), 0u);

    stats.UpdateBlocksRemoved(25);
    Play(1);
    // 25 of 50 blocks is half of the bar. The ten blocks of the previous level do not carry over;
    // with them it would be 35 of 50, a width of 420.
    EXPECT_FLOAT_EQ(FillWidth(), 300.0f) << "the fill follows the new level's progress";
}

} // namespace
