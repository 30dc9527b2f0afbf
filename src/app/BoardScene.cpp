#include "app/BoardScene.hpp"

#include "ads/AdsDisplayHandler.hpp"
#include "app/AdsDisplayView.hpp"
#include "app/BlockTile.hpp"
#include "app/BoardPrefabs.hpp"
#include "app/CelebrationView.hpp"
#include "app/ConsentPopupView.hpp"
#include "app/DailyRewardsView.hpp"
#include "app/DeveloperToolsView.hpp"
#include "app/GameOverViews.hpp"
#include "app/GameRoot.hpp"
#include "app/MainMenuView.hpp"
#include "app/MedalRoomView.hpp"
#include "app/MedalViews.hpp"
#include "app/MenuScreensView.hpp"
#include "app/OnboardingPopupView.hpp"
#include "app/PopupViews.hpp"
#include "app/PowerUpViews.hpp"
#include "app/RewardFlyInView.hpp"
#include "app/ScreenParts.hpp"
#include "app/SettingsView.hpp"
#include "app/ShopRedirect.hpp"
#include "app/StartFromView.hpp"
#include "app/TutorialHelperView.hpp"
#include "app/TutorialOverlay.hpp"
#include "app/UiParts.hpp"
#include "app/WarningPanelView.hpp"
#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/DisplayBlockHelper.hpp"
#include "board/GameOverSequenceController.hpp"
#include "board/GameState.hpp"
#include "board/TopElementsController.hpp"
#include "board/cell/BackgroundEventTriggerController.hpp"
#include "board/effects/GratificationAnimationController.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/WeakRef.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Shine.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/localization/LocalizedTextWithKeySelection_GenericVariable.hpp"
#include "progression/LevelProgressBarController.hpp"
#include "progression/LevelProgressPopup.hpp"
#include "progression/UI_MedalView.hpp"
#include "progression/UpdateGameplayTimePassedVariable.hpp"
#include "shell/GameStartLogic.hpp"
#include "shell/ui/BackButtonObject.hpp"
#include "shell/ui/UIBehaviour.hpp"
#include "shell/ui/UIState.hpp"
#include "shell/ui/UISystem.hpp"
#include "shell/uitools/UIText_VariableDisplay.hpp"
#include "shell/widgets/FeaturesController.hpp"
#include "tutorial/TutorialController.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::Analytics::AnalyticsBridge;
using Kestrion::Tallyworks::Board::BoardController;
using Kestrion::Tallyworks::Board::BoardReferencesKeeper;
using Kestrion::Tallyworks::Board::GratificationAnimationController;
using Kestrion::Tallyworks::Board::TopElementsController;
using Kestrion::Tallyworks::Board::Cell::BackgroundEventTriggerController;
using Kestrion::Tallyworks::UI::LevelProgressBarController;
using Kestrion::Tallyworks::UI::LevelProgressPopup;
using Kestrion::Tallyworks::UI::QueueablePopupsController;
using Kestrion::Tallyworks::UI::UI_MedalView;
using Kestrion::Tallyworks::Utils::UpdateGameplayTimePassedVariable;
namespace ui = engine::ui;

constexpr float kBoardCornerRadius = 28;
// The way back to the main menu, at the header's left end, clear of the score.
constexpr float kHomeButtonEdge = 52;
constexpr float kHomeButtonInset = 14;
constexpr float kHomeGlyphSize = 32;
// The merged-block preview fills the header but for this margin.
constexpr float kPreviewInset = 4;
// The crown over the score while it is the best: just clear of the home button.
constexpr float kScoreCrownSize = 30;
constexpr float kScoreCrownX = 92;

// The level bar under the header: the medal, "Level n" and the fill, across about the
// board's width.
constexpr engine::Vector2 kLevelBarSize{560, 40};
// The medal's slot is as wide, standing out of the bar a little above and below, so that
// its stars read.
constexpr float kLevelLabelStart = kLevelBarSize.y * 1.3f;
constexpr float kLevelLabelWidth = 130;
constexpr float kLevelFontSize = 26;
// A pill: its corner radius is half its height.
constexpr float kFillHeight = 22;
constexpr engine::Color kFillBackgroundColor{14 / 255.0f, 17 / 255.0f, 36 / 255.0f, 1};
// Play time counts in whole seconds.
constexpr int kGameplayTimeInterval = 1;

// Leaving the game screen never cuts a move or a row of popups short.
bool BoardIdle(const IntVariable& gameState) {
    using Kestrion::Tallyworks::Board::GameState;
    const auto state = static_cast<GameState>(gameState.Value());
    return state == GameState::ReadyForInput || state == GameState::GameOver;
}

// Back to the main menu, through the UI history, while nothing is under way on the board;
// the back key presses it too.
void AddHomeButton(SceneObject& header, float headerHeight, GameRoot& root) {
    ui_parts::ButtonParts home = ui_parts::AddButton(
        header, "Home Button", {kHomeButtonEdge, kHomeButtonEdge}, headerHeight / 2, ui_parts::kQuiet);
    auto& rect = *ui::RectTransform::Of(home.object);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetAnchoredPosition({kHomeButtonInset + kHomeButtonEdge / 2, -headerHeight / 2});
    home.caption.SetText("\u2630");
    home.caption.SetFontSizeRange(kHomeGlyphSize, kHomeGlyphSize);
    UISystem* system = root.Ui();
    home.button.OnClick().Add([system, &menu = root.Shell().mainMenu, &gameState = root.Board().gameState,
                               &analytics = root.Progress().analyticsBridge] {
        if (!BoardIdle(gameState)) {
            return;
        }
        // A first run goes from loading straight into the tutorial's game, so the menu may
        // not be in the history to go back to.
        const auto screens = std::ranges::count_if(system->States(), [](const UIStateBase* state) {
            return dynamic_cast<const UIState*>(state) != nullptr;
        });
        if (screens > 1) {
            system->OnBack_Screen();
        } else {
            menu.Activate();
        }
        analytics.ReturnToMenu();
    });
    if (auto* backButtons = root.BackButtons()) {
        home.object.AddComponent<BackButtonObject>(*backButtons);
    }
}

// The score and best score; the header also previews a chain's merged power. It serves as
// the level-up header too: the level bar lies under it.
struct Header {
    TopElementsController& controller;
    ui::RectTransform& rect;
    SceneObject& scoreCrown;
};

Header BuildHeader(SceneObject& canvas, GameRoot& root) {
    BoardAssets& assets = root.Board();
    const float height = assets.visuals.TopElementsHeight;
    SceneObject& header = canvas.CreateChild("Top Elements");
    auto& rect = ui_parts::TopAnchored(header);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetSizeDelta({0, height});
    SceneObject& scores = header.CreateChild("Scores");
    ui_parts::Stretched(scores);
    ui::Label& score = ui_parts::AddLabel(scores, "Score", 44, {0, 0}, {0.5f, 1});
    score.SetBold(true);
    score.Owner().AddComponent<UIText_VariableDisplay<Obscured_BigIntegerVariable>>(assets.currentScore);
    // Off until the score passes the best; the board switches it.
    SceneObject& crown = scores.CreateChild("Score Crown", false);
    auto& crownRect = crown.AddComponent<ui::RectTransform>();
    crownRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    crownRect.SetSizeDelta({kScoreCrownSize * 1.4f, height});
    crownRect.SetAnchoredPosition({kScoreCrownX, 0});
    ui::Label& crownGlyph = ui_parts::AddLabel(crown, "Glyph", kScoreCrownSize, {0, 0}, {1, 1});
    crownGlyph.SetText("\u265B");
    crownGlyph.SetColor(ui_parts::kGold);
    ui::Label& best = ui_parts::AddLabel(scores, "Best Score", 30, {0.45f, 0}, {0.77f, 1});
    best.SetColor(ui_parts::kGold);
    // "BEST 1,024": the caption follows the language, the number the score.
    if (LocalizationSystem* localization = root.Localization()) {
        best.Owner().AddComponent<LocalizedTextWithKeySelection_GenericVariable>(
            best, *localization, "best_score_value", assets.bestScore, TextCase::UPPERCASE);
    } else {
        ui_parts::ShowVariable(best, assets.bestScore, "BEST ");
    }
    // While a chain is drawn, the block it would merge into takes the scores' place.
    SceneObject& preview = header.CreateChild("Merged Block", false);
    auto& previewRect = preview.AddComponent<ui::RectTransform>();
    const float previewEdge = height - 2 * kPreviewInset;
    previewRect.SetSizeDelta({previewEdge, previewEdge});
    auto& previewBlock = BlockTile::AddTo(preview, previewEdge, nullptr);
    AddHomeButton(header, height, root);
    AddSettingsButton(header, height, root);
    return {
        header.AddComponent<TopElementsController>(TopElementsController::Parts{
            .defaultContainer = &scores, .displayBlockContainer = &preview, .displayBlock = &previewBlock}),
        rect, crown};
}

// The level bar's parts; its controller joins once the popup queue it feeds exists.
struct LevelBar {
    ui::RectTransform& rect;
    ui::Label& label;
    ui::RectTransform& fillBackground;
    ui::RectTransform& fill;
    ui::Shine& fillShine;
    UI_MedalView& medal;
};

// A picture that never takes the pointer.
void AddPicture(SceneObject& object, engine::render::SpritePtr sprite, engine::Color color) {
    auto& image = object.AddComponent<ui::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    image.SetRaycastTarget(false);
}

// The level-progress area the layout places under the header: shown while the level-up
// feature is on, as the layout counts it only then.
LevelBar BuildLevelBar(SceneObject& canvas, GameRoot& root) {
    SceneObject& bar = canvas.CreateChild("Level Progress");
    canvas.AddComponent<FeaturesController>(
        std::vector<FeaturesController::FeatureDetails>{{.dynamicFeature = &root.Progress().levelUpFeature,
                                                         .shownWhenEnabled = {&bar},
                                                         .shownWhenDisabled = {}}});
    auto& rect = ui_parts::TopAnchored(bar);
    rect.SetSizeDelta(kLevelBarSize);

    SceneObject& slot = bar.CreateChild("Medal Slot");
    auto& slotRect = slot.AddComponent<ui::RectTransform>();
    slotRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    slotRect.SetSizeDelta({kLevelLabelStart, kLevelLabelStart});
    slotRect.SetAnchoredPosition({kLevelLabelStart / 2, 0});
    UI_MedalView& medal = AddMedalView(slot, root.Progress().medals);

    ui::Label& label = ui_parts::AddLabel(bar, "Level", kLevelFontSize, {0, 0}, {0, 1});
    label.SetBold(true);
    label.SetAlignment(engine::render::TextAlign::Left);
    auto& labelRect = *ui::RectTransform::Of(label.Owner());
    labelRect.SetPivot({0, 0.5f});
    labelRect.SetSizeDelta({kLevelLabelWidth, 0});
    labelRect.SetAnchoredPosition({kLevelLabelStart, 0});

    // The fill hangs from the background's left edge on point anchors and grows rightwards.
    const engine::render::SpritePtr pill = ui_parts::RoundedRect(kFillHeight / 2);
    SceneObject& fillBackground = bar.CreateChild("Fill Background");
    auto& backgroundRect = fillBackground.AddComponent<ui::RectTransform>();
    backgroundRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    backgroundRect.SetPivot({1, 0.5f});
    backgroundRect.SetSizeDelta({-(kLevelLabelStart + kLevelLabelWidth), kFillHeight});
    AddPicture(fillBackground, pill, kFillBackgroundColor);

    SceneObject& fill = fillBackground.CreateChild("Fill");
    auto& fillRect = fill.AddComponent<ui::RectTransform>();
    fillRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    fillRect.SetPivot({0, 0.5f});
    fillRect.SetSizeDelta({0, kFillHeight});
    AddPicture(fill, pill, ui_parts::kGold);
    // A tap on the bar opens the medal room, while nothing is under way on the board.
    bar.AddComponent<ui::Image>().SetColor({0, 0, 0, 0});
    bar.AddComponent<ui::Button>().OnClick().Add([&root] {
        if (BoardIdle(root.Board().gameState)) {
            OpenMedalRoom(root);
        }
    });
    return {rect, label, backgroundRect, fillRect, fill.AddComponent<ui::Shine>(), medal};
}

LevelProgressBarController& AddLevelBarController(const LevelBar& bar, GameRoot& root,
                                                  QueueablePopupsController& popups) {
    ProgressAssets& progress = root.Progress();
    return bar.rect.Owner().AddComponent<LevelProgressBarController>(
        LevelProgressBarController::Parts{root.Localization(), &bar.label, &bar.fillBackground, &bar.fill,
                                          &bar.medal, &progress.xpManager, &progress.currentLevelProgress,
                                          &progress.stats.currentLevel},
        LevelProgressBarController::LevelUpParts{&popups, nullptr, nullptr, &bar.fillShine});
}

// The game screen's canvas and everything drawn on it; the screen's behaviour, the board
// and its controller join once the popups are built.
struct GameScreen {
    SceneObject& canvas;
    Header header;
    LevelBar levelBar;
    ui::RectTransform& background;
    ui::RectTransform& board;
    ui::RectTransform& connections;
    ui::RectTransform& blocks;
    ui::RectTransform& selectedBlocks;
    // Before the celebration, which plays over it.
    PowerUpBar powerUps;
    GratificationAnimationController& celebration;
};

GameScreen BuildGameScreen(engine::Scene& scene, GameRoot& root) {
    BoardAssets& assets = root.Board();
    SceneObject& canvas = ui_parts::AddCanvas(scene, "Game Canvas", 0).Owner();
    const Header header = BuildHeader(canvas, root);
    const LevelBar levelBar = BuildLevelBar(canvas, root);

    // Behind the blocks, the background takes the presses that miss every block, so a
    // chain dragged across a gap still ends where the finger is lifted.
    SceneObject& background = canvas.CreateChild("Board Background");
    auto& backgroundRect = ui_parts::TopAnchored(background);
    auto& backgroundImage = background.AddComponent<ui::Image>();
    backgroundImage.SetSprite(ui_parts::RoundedRect(kBoardCornerRadius));
    backgroundImage.SetColor(assets.visuals.BoardBackgroundColor.ToColor());
    background.AddComponent<BackgroundEventTriggerController>(assets.backgroundPointerEvents);

    SceneObject& board = canvas.CreateChild("Board Container");
    auto& boardRect = ui_parts::TopAnchored(board);
    // Connectors under the blocks, the chain's blocks above the rest.
    return GameScreen{.canvas = canvas,
                      .header = header,
                      .levelBar = levelBar,
                      .background = backgroundRect,
                      .board = boardRect,
                      .connections = ui_parts::Stretched(board.CreateChild("Block Connections")),
                      .blocks = ui_parts::Stretched(board.CreateChild("Blocks")),
                      .selectedBlocks = ui_parts::Stretched(board.CreateChild("Selected Blocks")),
                      .powerUps = AddPowerUpBar(canvas, root),
                      .celebration = BuildCelebration(canvas, root)};
}

// The select ladder as the board's table of references holds it.
std::vector<AudioData*> Ladder(BoardSounds& sounds) {
    std::vector<AudioData*> ladder;
    for (AudioData& step : sounds.blockSelect) {
        ladder.push_back(&step);
    }
    return ladder;
}

// The screen's behaviour, the board's table of references, the play-time counter and the
// board controller that plays on the screen.
BoardController& BuildBoard(engine::Scene& scene, GameRoot& root, const GameScreen& screen,
                            QueueablePopupsController& popups,
                            Kestrion::Tallyworks::Tutorial::TutorialController& tutorial,
                            Kestrion::Tallyworks::Board::GameOverSequenceController& gameOver,
                            Kestrion::Tallyworks::Ads::AdsDisplayHandler& ads) {
    BoardAssets& assets = root.Board();
    ProgressAssets& progress = root.Progress();
    // Once every widget of the canvas is in place, so that it finds those it switches.
    screen.canvas.AddComponent<UIBehaviour>(ScreenSettings(root, root.Shell().game));

    const BoardPools pools = BuildBoardPools(scene, assets, root.Tutorial());
    BoardSounds& sounds = *assets.sounds;
    AnalyticsAssets& analytics = progress.analytics;
    auto& keeper =
        scene.CreateObject("References Keeper")
            .AddComponent<BoardReferencesKeeper>(BoardReferencesKeeper::References{
                .boardData = &root.BoardData(),
                .boardSettings = &root.BoardSettings(),
                .possibleValues = &assets.possibleValues,
                .boardBlocksPool = pools.blocks,
                .blocksContainer = &screen.blocks,
                .selectedBlocksContainer = &screen.selectedBlocks,
                .blockConnections = &screen.connections,
                .columnsSpacing = assets.visuals.ColumnsSpacing,
                .availablePicks = &assets.availablePicks,
                .mergeBlockWithEpicRaceDecorationEvent = &assets.raceDecorationEvent,
                .crashReporting = &root.CrashReporting(),
                .gameStateVariable = &assets.gameState,
                .mergeChainLength = &assets.mergeChainLength,
                .currentMaxValue = &assets.currentMaxValue,
                .allTimeMaxBlockValue = &assets.allTimeMaxBlockValue,
                .persistentAllTimeMaxBlockValue = &assets.persistentAllTimeMaxBlockValue,
                .currentScoreVariable = &assets.currentScore,
                .allTimeMaxScoreVariable = &assets.bestScore,
                .nextBlockGoalVariable = &assets.nextBlockGoal,
                .gameInProgress = &assets.gameInProgress,
                .canUseRevertMovePowerUp = &assets.canUseRevertMove,
                .resumePlaySFXStatus = &assets.resumePlaySound,
                .minBlockValueToShowBlockedUnlockedAnimation = &assets.minUnlockPopupPower,
                .reportZentrixBlockUnlockedSmall = &analytics.zentrixReportBlockUnlockedSmall,
                .guidedTutorialStatus = &root.Tutorial().guidedTutorialStatus,
                .guidedTutorialInProgressRuntimeVariable = &root.Tutorial().guidedTutorialInProgress,
                .guidedTutorialChains = &root.Tutorial().guidedTutorialChains,
                .guidedTutorialChainLengthRuntimeVariable = &root.Tutorial().guidedTutorialChainLength,
                .guidedTutorialChainsStartingWithTwoLimit =
                    &root.Tutorial().guidedTutorialChainsStartingWithTwoLimit,
                .startGameSFX = &sounds.start,
                .chainSFX = &sounds.chain,
                .comboSFX = &sounds.combo,
                .blockSelectSFXList = Ladder(sounds),
                .moveHapticData = assets.moveHaptic ? &*assets.moveHaptic : nullptr,
                .queueablePopupsController = &popups,
                .startFromController = &BuildStartFromScreen(scene, root),
                .analyticsBridge = &progress.analyticsBridge,
                .statsController = &progress.statsController,
                .levelUpStatus = &progress.levelUpFeature,
                .scoreElementsController = &screen.header.controller,
                .levelUpElementsController = &screen.header.controller,
                .scoreCrownContainer = &screen.header.scoreCrown,
                .blockPointerEvents = &assets.blockPointerEvents,
                .backgroundPointerEvents = &assets.backgroundPointerEvents,
                .adsDisplayHandler = &ads,
                .blockColorsConfigurable = assets.blockColors.get(),
                .connectorsPool = pools.connectors,
                .explosionEffectPool = pools.explosions,
                .mergeBlockEffectPool = pools.floatingTexts,
                .gameCanvas = ui::RectTransform::Of(screen.canvas),
                .boardBackground = &screen.background,
                .boardContainer = &screen.board,
                .topElements = &screen.header.rect,
                .levelUpTopElements = &screen.header.rect,
                .levelProgress = &screen.levelBar.rect,
                .powerUps = &screen.powerUps.rect});

    UpdateGameplayTimePassedVariable::Settings time;
    time.uiSystem = root.Ui();
    time.updateInterval = kGameplayTimeInterval;
    time.gameplayTimePassed = &progress.gameplayTimePassed;
    time.currentGameTimePassed = &progress.currentGameTimePassed;
    time.rateMeTimePassed = &progress.rateMeTimePassed;
    time.currentXPLevelTimePassed = &progress.stats.currentXPLevelTimePassed;
    time.displayingAd = &progress.displayingAd;
    // The empty popup is the game screen with nothing over it once a row of popups is
    // done: play goes on there. The main menu never counts.
    time.updateTimeForStates = {&root.Shell().game, &root.Shell().emptyPopup};
    auto& timeCounter =
        scene.CreateObject("Gameplay Time").AddComponent<UpdateGameplayTimePassedVariable>(std::move(time));

    auto& controller = scene.CreateObject("Board Controller")
                           .AddComponent<BoardController>(BoardController::SceneReferences{
                               .referencesKeeper = &keeper,
                               .gameOverSequenceController = &gameOver,
                               .tutorialController = &tutorial,
                               .highComboRewardVariable = assets.highComboReward.get(),
                               .gratificationAnimationController = &screen.celebration,
                               .warningPanelController = &BuildWarningPanel(screen.canvas, root),
                               .gdprController = &root.Consent(),
                               .onNewMaxValueReachedEvent =
                                   [&assets] {
                                       if (assets.newMaxValueHaptic) {
                                           assets.newMaxValueHaptic->Play();
                                       }
                                   },
                               .onNewGameStartedEvent =
                                   [&timeCounter, &onGameStart = root.UiKit().onGameStart, &ads] {
                                       timeCounter.ResetCurrentGameTimePassed();
                                       onGameStart.Invoke();
                                       ads.OnNewGameStarted();
                                   },
                               .safeArea = &root.SafeArea(),
                               .moveSaveHold = &root.MoveSaveHold(),
                               .moveDuration = assets.timing.MoveDuration,
                               .moveDelay = assets.timing.MoveDelay});
    screen.celebration.SetBoardController(&controller);
    return controller;
}

} // namespace

void BuildBoardScene(engine::Scene& scene, GameRoot& root) {
    BoardAssets& assets = root.Board();
    ShellAssets& shell = root.Shell();

    // The popup queue shows the level-up popup, which borrows the level bar's medal, and
    // the bar queues that popup: medal, popup, queue, then the bar.
    const GameScreen screen = BuildGameScreen(scene, root);
    const RewardFlyIn flyIn =
        BuildRewardFlyIn(screen.canvas, screen.header.rect.Owner(), assets.visuals.TopElementsHeight,
                         shell.game, root, kSettingsButtonSpan);
    OpenShopOnClick(flyIn.diamondCounter.Owner(), root);
    LevelProgressPopup& levelUp = BuildLevelUpPopup(scene, root, screen.levelBar.medal);
    QueueablePopupsController& popups = BuildPopupQueue(scene, root, levelUp);
    levelUp.SetLevelProgressBarController(&AddLevelBarController(screen.levelBar, root, popups));
    auto& tutorial = BuildTutorialOverlay(scene, root, screen.canvas);
    auto& ads = BuildAdsDisplay(scene, root);
    auto& gameOver = BuildGameOverSequence(scene, root, ads);
    BoardController& controller = BuildBoard(scene, root, screen, popups, tutorial, gameOver, ads);
    tutorial.SetBoardController(&controller);
    gameOver.SetBoardController(&controller);
    BuildPowerUps(scene, root, screen.powerUps, controller);
    BuildOnboardingPopup(scene, root, screen.canvas);

    AnalyticsBridge& analytics = root.Progress().analyticsBridge;
    // The bridge closes the previous game before the board resets it.
    const auto startNewGame = [&analytics, &assets, &controller] {
        analytics.StartNewGame(AnalyticsAssets::EndReasonOf(assets.gameState));
        controller.StartNewGame();
    };
    MainMenuActions actions;
    actions.startNewGame = [&shell, startNewGame] {
        shell.game.Activate();
        startNewGame();
    };
    // The controller falls back to a new game when the saved board does not fit.
    actions.continueGame = [&shell, &analytics, &controller] {
        shell.game.Activate();
        analytics.ContinueGame();
        controller.ContinueExistingGame();
    };
    actions.showNextGoal = BuildMenuScreens(scene, root);
    engine::SceneObject& continueButton = BuildMainMenu(scene, root, actions);
    BuildGenericPopup(scene, root);
    BuildMedalRoom(scene, root);
    BuildTutorialHelper(scene, root);
    BuildConsentPopup(scene, root);
    BuildDailyRewardsPopup(scene, root);
    BuildDeveloperTools(scene, root, controller);

    GameStartLogicSettings start;
    start.allSystemsInitialized = [&root] { return root.SystemsReady(); };
    start.mainMenuState = &shell.mainMenu;
    start.gameState = &shell.game;
    start.gameInProgressVariable = &assets.gameInProgress;
    start.continueButton = &continueButton;
    DailyRewardsAssets& daily = root.DailyRewards();
    start.dailyRewardState = &daily.dailyRewardsPopup;
    start.lastRewardTimeVariable = &daily.nextRewardTime;
    start.lastDailyBonusStreak = &daily.dailyBonusStreak;
    start.isNotFirstGameCondition = &daily.notFirstGame;
    start.localNow = DailyRewardsAssets::LocalNow;
    start.needsToShowTutorial = &root.Tutorial().needsToShowTutorial;
    start.firstGameSkipToTutorial = &root.Tutorial().firstGameSkipToTutorial;
    // Only reached while the tutorial is owed; the start logic opens the game screen itself.
    start.startNewGame = startNewGame;
    start.checkAndReportActiveDays = engine::Bind<&AnalyticsBridge::CheckAndReportActiveDays>(&analytics);
    auto& startLogic = scene.CreateObject("Game Start").AddComponent<GameStartLogic>(std::move(start));
    daily.dailyCheck = [logic = engine::WeakRef<GameStartLogic>(&startLogic)] {
        if (GameStartLogic* alive = logic.Get()) {
            alive->CheckDailyReward();
        }
    };
}

} // namespace app
