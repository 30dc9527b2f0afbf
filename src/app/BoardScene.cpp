#include "app/BoardScene.hpp"

#include "app/BlockTile.hpp"
#include "app/BoardPrefabs.hpp"
#include "app/CelebrationView.hpp"
#include "app/ConsentPopupView.hpp"
#include "app/GameRoot.hpp"
#include "app/MainMenuView.hpp"
#include "app/PopupViews.hpp"
#include "app/UiParts.hpp"
#include "app/VariableLabel.hpp"
#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/DisplayBlockHelper.hpp"
#include "board/GameState.hpp"
#include "board/TopElementsController.hpp"
#include "board/cell/BackgroundEventTriggerController.hpp"
#include "board/effects/GratificationAnimationController.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Shine.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "progression/LevelProgressBarController.hpp"
#include "progression/LevelProgressPopup.hpp"
#include "progression/UI_MedalView.hpp"
#include "progression/UpdateGameplayTimePassedVariable.hpp"
#include "shell/GameStartLogic.hpp"
#include "shell/ui/BackButtonObject.hpp"
#include "shell/ui/UIBehaviour.hpp"
#include "shell/ui/UISystem.hpp"

#include <string>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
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

// The level bar under the header: the medal, "Level n" and the fill, across about the
// board's width.
constexpr engine::Vector2 kLevelBarSize{560, 40};
constexpr float kLevelLabelStart = kLevelBarSize.y * 1.3f;
constexpr float kLevelLabelWidth = 130;
constexpr float kLevelFontSize = 26;
// A pill: its corner radius is half its height.
constexpr float kFillHeight = 22;
constexpr engine::Color kFillBackgroundColor{14 / 255.0f, 17 / 255.0f, 36 / 255.0f, 1};
constexpr engine::Color kMedalStarColor{44 / 255.0f, 52 / 255.0f, 92 / 255.0f, 1};
// Play time counts in whole seconds.
constexpr int kGameplayTimeInterval = 1;

// The header's best-score caption in the current language.
std::string BestCaption(const GameRoot& root) {
    LocalizationSystem* localization = root.Localization();
    return (localization != nullptr ? localization->Localize("best", TextCase::UPPERCASE) : "BEST") + " ";
}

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
    home.button.OnClick().Add([system, &gameState = root.Board().gameState] {
        if (BoardIdle(gameState)) {
            system->OnBack_Screen();
        }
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
    header.AddComponent<VariableLabel>(score, assets.currentScore, "");
    ui::Label& best = ui_parts::AddLabel(scores, "Best Score", 30, {0.5f, 0}, {1, 1});
    best.SetColor(ui_parts::kGold);
    header.AddComponent<VariableLabel>(best, assets.bestScore, BestCaption(root));
    // While a chain is drawn, the block it would merge into takes the scores' place.
    SceneObject& preview = header.CreateChild("Merged Block", false);
    auto& previewRect = preview.AddComponent<ui::RectTransform>();
    const float previewEdge = height - 2 * kPreviewInset;
    previewRect.SetSizeDelta({previewEdge, previewEdge});
    auto& previewBlock = BlockTile::AddTo(preview, previewEdge, nullptr);
    AddHomeButton(header, height, root);
    return {
        header.AddComponent<TopElementsController>(TopElementsController::Parts{
            .defaultContainer = &scores, .displayBlockContainer = &preview, .displayBlock = &previewBlock}),
        rect};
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

// The medal: a gold disc with a star that fills whatever holds it, the bar's slot or the
// level-up popup's spotlight.
UI_MedalView& AddMedal(SceneObject& slot) {
    SceneObject& medal = slot.CreateChild("Medal");
    ui_parts::Stretched(medal);
    auto disc = std::make_shared<engine::render::Sprite>();
    disc->kind = engine::render::Sprite::Kind::Circle;
    AddPicture(medal, std::move(disc), ui_parts::kGold);
    ui::Label& star = ui_parts::AddLabel(medal, "Star", kLevelBarSize.y, {0.15f, 0.15f}, {0.85f, 0.85f});
    star.SetText("\u2605");
    star.SetColor(kMedalStarColor);
    star.SetAutoSize(true);
    star.SetFontSizeRange(kLevelFontSize / 2, kLevelBarSize.y * 4);
    return medal.AddComponent<UI_MedalView>();
}

// The level-progress area the layout places under the header: shown while the level-up
// feature is on, as the layout counts it only then.
LevelBar BuildLevelBar(SceneObject& canvas, GameRoot& root) {
    SceneObject& bar = canvas.CreateChild("Level Progress");
    bar.SetActive(root.Progress().levelUpFeature.IsEnabled());
    auto& rect = ui_parts::TopAnchored(bar);
    rect.SetSizeDelta(kLevelBarSize);

    SceneObject& slot = bar.CreateChild("Medal Slot");
    auto& slotRect = slot.AddComponent<ui::RectTransform>();
    slotRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    slotRect.SetSizeDelta({kLevelBarSize.y, kLevelBarSize.y});
    slotRect.SetAnchoredPosition({kLevelBarSize.y / 2, 0});
    UI_MedalView& medal = AddMedal(slot);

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
                            QueueablePopupsController& popups) {
    BoardAssets& assets = root.Board();
    ProgressAssets& progress = root.Progress();
    // Once every widget of the canvas is in place, so that it finds those it switches.
    UIBehaviourSettings behaviour;
    behaviour.uiSystem = root.Ui();
    behaviour.activeStates = {&root.Shell().game};
    behaviour.transition = &root.Shell().screenTransition;
    screen.canvas.AddComponent<UIBehaviour>(std::move(behaviour));

    const BoardPools pools = BuildBoardPools(scene, assets);
    BoardSounds& sounds = *assets.sounds;
    auto& keeper = scene.CreateObject("References Keeper")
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
                           .reportZentrixBlockUnlockedSmall = &assets.partnerUnlockPower,
                           .chainSFX = &sounds.chain,
                           .comboSFX = &sounds.combo,
                           .blockSelectSFXList = Ladder(sounds),
                           .queueablePopupsController = &popups,
                           .statsController = &progress.statsController,
                           .levelUpStatus = &progress.levelUpFeature,
                           .scoreElementsController = &screen.header.controller,
                           .levelUpElementsController = &screen.header.controller,
                           .blockPointerEvents = &assets.blockPointerEvents,
                           .backgroundPointerEvents = &assets.backgroundPointerEvents,
                           .blockColorsConfigurable = assets.blockColors.get(),
                           .connectorsPool = pools.connectors,
                           .explosionEffectPool = pools.explosions,
                           .mergeBlockEffectPool = pools.floatingTexts,
                           .gameCanvas = ui::RectTransform::Of(screen.canvas),
                           .boardBackground = &screen.background,
                           .boardContainer = &screen.board,
                           .topElements = &screen.header.rect,
                           .levelUpTopElements = &screen.header.rect,
                           .levelProgress = &screen.levelBar.rect});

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

    auto& controller =
        scene.CreateObject("Board Controller")
            .AddComponent<BoardController>(BoardController::SceneReferences{
                .referencesKeeper = &keeper,
                .highComboRewardVariable = assets.highComboReward.get(),
                .gratificationAnimationController = &screen.celebration,
                .gdprController = &root.Consent(),
                .onNewGameStartedEvent =
                    engine::Bind<&UpdateGameplayTimePassedVariable::ResetCurrentGameTimePassed>(&timeCounter),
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
    LevelProgressPopup& levelUp = BuildLevelUpPopup(scene, root, screen.levelBar.medal);
    QueueablePopupsController& popups = BuildPopupQueue(scene, root, levelUp);
    levelUp.SetLevelProgressBarController(&AddLevelBarController(screen.levelBar, root, popups));
    BoardController& controller = BuildBoard(scene, root, screen, popups);

    MainMenuActions actions;
    actions.startNewGame = [&shell, &controller] {
        shell.game.Activate();
        controller.StartNewGame();
    };
    // The controller falls back to a new game when the saved board does not fit.
    actions.continueGame = [&shell, &controller] {
        shell.game.Activate();
        controller.ContinueExistingGame();
    };
    engine::SceneObject& continueButton = BuildMainMenu(scene, root, actions);
    BuildGenericPopup(scene, root);
    BuildConsentPopup(scene, root);

    GameStartLogicSettings start;
    start.allSystemsInitialized = [&root] { return root.SystemsReady(); };
    start.mainMenuState = &shell.mainMenu;
    start.gameState = &shell.game;
    start.gameInProgressVariable = &assets.gameInProgress;
    start.continueButton = &continueButton;
    // Only reached while the tutorial is owed; the start logic opens the game screen itself.
    start.startNewGame = [&controller] { controller.StartNewGame(); };
    scene.CreateObject("Game Start").AddComponent<GameStartLogic>(std::move(start));
}

} // namespace app
