/*
 * Builds the developer tools: a debug menu with four tabbed pages, a board editor and a
 * performance panel. BuildDeveloperTools makes the editor first, because a button of the Board
 * page opens it, then fills the pages and hands the fields and tabs to the menu's controller. The
 * pages work on the game's own variables through the root, so a change made here is seen by the
 * game itself. Click handlers keep references to the root's assets and to scene components, which
 * must live as long as the buttons do.
 */
#include "app/DeveloperToolsView.hpp"

#include "ads/AdsAssets.hpp"
#include "app/DeveloperSignals.hpp"
#include "app/GameRoot.hpp"
#include "app/PopupParts.hpp"
#include "app/UiParts.hpp"
#include "board/BoardController.hpp"
#include "devtools/CheatBoardController.hpp"
#include "devtools/CheatCell.hpp"
#include "devtools/CheatMenuController.hpp"
#include "devtools/CheatNextCell.hpp"
#include "devtools/DebugMenu_OpenButton.hpp"
#include "devtools/DebugPerformanceController.hpp"
#include "devtools/Debug_MainUnitTimer.hpp"
#include "engine/Callback.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/remoteconfig/RCConfigObject.hpp"
#include "framework/remoteconfig/RCConfigsController.hpp"
#include "framework/remoteconfig/RemoteConfigSystem.hpp"
#include "framework/services/PerformanceAdjustmentSystem.hpp"
#include "framework/services/ZentrixSystem.hpp"
#include "progression/TestAnimatedResourcesCollector.hpp"
#include "shell/ui/UISystem.hpp"
#include "shell/widgets/BoolVariable_ObjectToggler.hpp"

#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::Analytics::AnalyticsBridge;
using Kestrion::Tallyworks::Board::BoardController;
using Kestrion::Tallyworks::CheatBoard::CheatBoardController;
using Kestrion::Tallyworks::CheatBoard::CheatBoardControllerSettings;
using Kestrion::Tallyworks::CheatBoard::CheatCell;
using Kestrion::Tallyworks::CheatBoard::CheatNextCell;
using Kestrion::Tallyworks::UI::CheatMenuController;
using Kestrion::Tallyworks::UI::CheatMenuControllerSettings;
using Kestrion::Tallyworks::UI::DebugMenu_OpenButton;
namespace ui = engine::ui;

// Over every screen and popup of the game, under the overlays.
constexpr int kDebugMenuSortingOrder = 60;
// The editor and the performance panel are opened from the debug menu while it is up, so both sort
// above its 60.
constexpr int kBoardEditorSortingOrder = 62;
constexpr int kPerformanceSortingOrder = 64;
constexpr engine::Vector2 kHiddenSpotSize{140, 140};
constexpr engine::Vector2 kPanelSize{660, 1000};
constexpr TextSlot kTitle{40, 56, 56};
// Four tabs and three gaps take 4 * 146 + 3 * 8 = 608 of the panel's 660 units.
constexpr engine::Vector2 kTabSize{146, 60};
constexpr float kTabsFromTop = 130;
constexpr float kTabGap = 8;
constexpr engine::Vector2 kRowButtonSize{440, 76};
// A switch's state, in the right end of its button.
constexpr float kSwitchStateWidth = 90;
constexpr float kSwitchStateSize = 26;
constexpr engine::Color kSwitchOffColor{0.75f, 0.78f, 0.9f, 1};
constexpr engine::Vector2 kFieldSize{440, 70};
constexpr engine::Vector2 kStepButtonSize{90, 70};
constexpr float kFirstRow = 250;
constexpr float kRowPitch = 100;
constexpr engine::Color kFieldColor{20 / 255.0f, 24 / 255.0f, 48 / 255.0f, 1};
constexpr engine::Color kCellColor{30 / 255.0f, 36 / 255.0f, 70 / 255.0f, 1};
// The editor's 1000-unit board, drawn 600 units wide.
constexpr float kBoardScale = 0.6f;
constexpr float kBoardFromTop = 480;
constexpr engine::Vector2 kNextCellSize{90, 90};
constexpr float kNextFromTop = 900;
constexpr float kEditorButtonsFromTop = 1040;
constexpr float kFlyInAmount = 25;
constexpr double kLoadingShownSeconds = 2.0;

// Distance from the panel's top to the centre of a row: row 0 is at 250, row 4 at 650. The pages
// use the same rows, as they lie over each other.
float Row(int index) {
    return kFirstRow + kRowPitch * static_cast<float>(index);
}

ui::Label& AddText(SceneObject& parent, std::string name, std::string text, float size, float fromTop) {
    ui::Label& label = ui_parts::AddLabelAt(parent, std::move(name), size, {kPanelSize.x - 40, 50}, fromTop);
    label.SetText(std::move(text));
    return label;
}

// The action is kept by the button and runs long after the caller has returned, so it may capture
// components and assets by reference but not the caller's own values. The parts are returned for
// callers that move or recolour the button.
ui_parts::ButtonParts AddAction(SceneObject& parent, std::string name, std::string caption, float fromTop,
                                std::function<void()> action, engine::Vector2 size = kRowButtonSize) {
    ui_parts::ButtonParts button =
        ui_parts::AddButton(parent, std::move(name), size, fromTop, ui_parts::kBlue);
    button.caption.SetText(std::move(caption));
    button.button.OnClick().Add(std::move(action));
    return button;
}

// A one-line field with its typed text over a dark box.
ui::InputField& AddField(SceneObject& parent, std::string name, engine::Vector2 size, float fromTop) {
    SceneObject& box = parent.CreateChild(std::move(name));
    ui_parts::Centred(box, size, fromTop);
    auto& image = box.AddComponent<ui::Image>();
    image.SetSprite(ui_parts::RoundedRect(14));
    image.SetColor(kFieldColor);
    auto& field = box.AddComponent<ui::InputField>();
    ui::Label& typed = ui_parts::AddLabel(box, "Text", 32, {0, 0}, {1, 1});
    // The field writes what is typed into this label, a child that fills the box.
    field.SetTextComponent(&typed);
    return field;
}

// A button that flips a developer switch, with the switch's state at its right end.
void AddSwitchAction(SceneObject& parent, std::string name, std::string caption, float fromTop,
                     BoolVariable& variable) {
    // Reads the variable at the press and flips it, so the switch stays right when something else
    // has changed the value.
    ui_parts::ButtonParts button = AddAction(parent, std::move(name), std::move(caption), fromTop,
                                             [&variable] { variable.SetValue(!variable.Value()); });
    // The state takes 90 units at the right end, which leaves 350 of 440 for the caption. The
    // middle of that space lies 45 units left of the button's middle.
    ui::RectTransform::Of(button.caption.Owner())->SetAnchoredPosition({-kSwitchStateWidth / 2, 0});
    // Two labels share one spot. Each has its own toggler on the same variable, and the last
    // argument turns the OFF label's around, so that one of the two shows at a time.
    for (const bool on : {true, false}) {
        ui::Label& state =
            ui_parts::AddLabel(button.object, on ? "On" : "Off", kSwitchStateSize, {1, 0}, {1, 1});
        auto& rect = *ui::RectTransform::Of(state.Owner());
        // Anchored to the right edge over the full height: 90 wide, with its centre 45 in from the
        // edge, so it ends flush with the button.
        rect.SetSizeDelta({kSwitchStateWidth, 0});
        rect.SetAnchoredPosition({-kSwitchStateWidth / 2, 0});
        state.SetBold(true);
        state.SetText(on ? "ON" : "OFF");
        state.SetColor(on ? ui_parts::kGold : kSwitchOffColor);
        button.object.AddComponent<BoolVariable_ObjectToggler>(variable, state.Owner(), !on);
    }
}

// Each page fills the same area of the panel and starts switched off; the menu's controller picks
// the one to show through its tabs.
SceneObject& AddPage(SceneObject& panel, std::string name) {
    SceneObject& page = panel.CreateChild(std::move(name), false);
    ui_parts::Stretched(page);
    return page;
}

// Writes the input fields into menu as well as building the page, so it has to run before the
// controller is made from menu. An entry takes two rows, the caption 40 above the row's line and
// the field 10 below it, hence rows 0, 2 and 4.
void AddEconomyPage(SceneObject& page, CheatMenuControllerSettings& menu, GameRoot& root) {
    AddText(page, "Diamonds Caption", "Diamonds", 28, Row(0) - 40);
    menu.diamondsInputField = &AddField(page, "Diamonds Field", kFieldSize, Row(0) + 10);
    AddText(page, "Merges Caption", "Merges of this level", 28, Row(2) - 40);
    menu.levelMergesCountInputField = &AddField(page, "Level Merges Field", kFieldSize, Row(2) + 10);
    BoolVariable& partner = root.DeveloperTools().zentrixUser;
    AddSwitchAction(page, "Partner Toggle", "Partner user", Row(4), partner);
    // The same variable the switch above flips, so the button and the controller share one state.
    menu.p2eUserToggle = &partner;
}

void AddBoardPage(SceneObject& page, GameRoot& root, CheatBoardController& editor) {
    BoardAssets& assets = root.Board();
    AddAction(page, "Edit Board Button", "Edit board", Row(0), [&editor, &assets] {
        // Read at the press, since a game may have started or ended after the page was built. The
        // editor learns it before Initialize sets it up.
        editor.SetGameRunningStatus(assets.gameInProgress.Value());
        editor.Initialize();
    });
    DeveloperToolsAssets& tools = root.DeveloperTools();
    AddAction(page, "Performance Button", "Performance", Row(1),
              [&tools] { tools.performancePanel.Activate(); });
    CurrencyAssets& currencies = root.Currencies();
    // Lives on the page and gets the diamonds' own collect event and item, so the test takes the
    // same way as a real collection, here with 25.
    auto& flyIn = page.AddComponent<TestAnimatedResourcesCollector>(
        TestAnimatedResourcesCollector::SceneReferences{&currencies.collectItemResource,
                                                        &currencies.diamondsItem,
                                                        {360, 640, 0},
                                                        static_cast<int>(kFlyInAmount)});
    AddAction(page, "Fly-In Button", "Test fly-in", Row(2),
              engine::Bind<&TestAnimatedResourcesCollector::Test>(&flyIn));
    // Shared, because three buttons and the delayed call below use the same handler after this
    // function has returned. The engine is dereferenced at once, so one must be current while the
    // tools are built.
    auto signals = std::make_shared<engine::input::ReplayPlayer::SignalHandler>(
        DeveloperSignals(*engine::Engine::Current(), root));
    // The overlay takes every touch while it shows, so it goes again on its own.
    AddAction(page, "Loading Button", "Loading overlay (2 s)", Row(3), [signals] {
        (*signals)("loading");
        // The delayed call holds its own share of the handler, which therefore still exists two
        // seconds later, whatever became of the button.
        engine::Engine::Current()->GetScheduler().CallLater(kLoadingShownSeconds,
                                                            [signals] { (*signals)("loaded"); });
    });
    AddAction(page, "Highlight Button", "Highlight a block", Row(4), [signals] { (*signals)("highlight"); });
    AddAction(page, "Unhighlight Button", "End highlight", Row(5), [signals] { (*signals)("unhighlight"); });
}

// One row for each time unit, all working on the same offset variable: its label shows that unit's
// part and its two buttons step it by one.
void AddClockPage(SceneObject& page, GameRoot& root) {
    TimeOffsetVariable& offset = root.TimeOffset();
    const std::pair<const char*, TimeUnit> units[] = {{"Days", TimeUnit::Days},
                                                      {"Hours", TimeUnit::Hours},
                                                      {"Minutes", TimeUnit::Minutes},
                                                      {"Seconds", TimeUnit::Seconds}};
    AddText(page, "Clock Caption", "Game clock offset", 30, Row(0) - 50);
    int row = 0;
    for (const auto& [name, unit] : units) {
        // Rows fall at 280, 380, 480 and 580, moved down by 30 to make room for the caption at
        // 200.
        const float fromTop = Row(row++) + 30;
        SceneObject& line = page.CreateChild(name);
        ui_parts::Centred(line, {kPanelSize.x - 40, kStepButtonSize.y}, fromTop);
        ui::Label& caption = ui_parts::AddLabel(line, "Unit", 30, {0, 0}, {0.4f, 1});
        caption.SetText(name);
        ui::Label& amount = ui_parts::AddLabel(line, "Amount", 34, {0.55f, 0}, {0.75f, 1});
        amount.SetBold(true);
        // The widget ties the offset, the amount label and the unit together, and the buttons
        // below go through its Add.
        auto& widget = line.AddComponent<Debug_MainUnitTimer>(&offset, &amount, unit);
        for (const auto& [label, step, anchor] : {std::tuple{"-", -1, 0.48f}, std::tuple{"+", 1, 0.82f}}) {
            ui_parts::ButtonParts button =
                ui_parts::AddButton(line, std::string(label == std::string("-") ? "Minus" : "Plus"),
                                    kStepButtonSize, kStepButtonSize.y / 2, ui_parts::kQuiet);
            auto& rect = *ui::RectTransform::Of(button.object);
            // AddButton centres its button, so it is anchored again along the line. On 620 units
            // minus lands at about 298 and plus at 508, on either side of the amount, which spans
            // 341 to 465. The y of -35 is the middle of the 70-high line.
            rect.SetAnchors({anchor, 1}, {anchor, 1});
            rect.SetAnchoredPosition({0, -kStepButtonSize.y / 2});
            button.caption.SetText(label);
            // step is copied by name because the handler outlives the loop, and a structured
            // binding can't be captured plainly in C++17. The widget is a component, so a
            // reference to it is enough.
            button.button.OnClick().Add([&widget, step = step] { widget.Add(step); });
        }
    }
}

void AddAdsPage(SceneObject& page, GameRoot& root) {
    AddSwitchAction(page, "Fake Ads Toggle", "Fake ads", Row(0), root.DeveloperTools().fakeRewardedAds);
    NoAdsHandler& noAds = root.Ads().noAdsHandler;
    AddAction(page, "No Ads Add Day", "No ads: +1 day", Row(1), [&noAds] { noAds.DebugAdd1Day(); });
    AddAction(page, "No Ads Remove Day", "No ads: -1 day", Row(2), [&noAds] { noAds.DebugRemove1Day(); });

    // The remote-config preset of the next start-up, from the preset service's list.
    auto* remoteConfig =
        dynamic_cast<RemoteConfigSystem*>(root.Registry().Find(RemoteConfigSystem::kSystemName));
    // The cast gives null when no system has that name or when it is of another type. The page
    // then ends with the ad switches, without presets.
    if (remoteConfig == nullptr) {
        return;
    }
    AddText(page, "Presets Caption", "Remote-config presets", 28, Row(3) + 10);
    SceneObject& presets = page.CreateChild("Presets");
    // Centred at 850 and 300 high, so the list runs from 700, just under the Load and Forget
    // buttons, to the panel's bottom at 1000.
    ui_parts::Centred(presets, {kRowButtonSize.x, 3 * kRowPitch}, Row(6));
    auto& layout = presets.AddComponent<ui::LayoutGroup>(ui::LayoutGroup::Axis::Vertical);
    layout.SetSpacing(10);
    // The selector gets the container and a button template, so the presets' buttons can be made
    // once the list is loaded; the vertical layout stacks them.
    auto& selector = page.AddComponent<RCConfigsController>(RCConfigsController::Wiring{
        .http = root.Http(),
        .plainStore = root.PlainStore(),
        .remoteConfig = *remoteConfig,
        .presetServiceAddress = root.AppSettings().GetString("remote_config_preset_service"),
        .applicationId = std::string(root.Device().Identifier()),
        .content = presets,
        .buttonTemplate = RCConfigObject::Template()});
    // Half of a 440 button less 5 is 215. Centred at -112.5 and 112.5, the two leave a gap of 10
    // and end level with the full-width buttons above.
    const engine::Vector2 half{kRowButtonSize.x / 2 - 5, kRowButtonSize.y};
    ui_parts::ButtonParts load = AddAction(page, "Load Presets", "Load", Row(4),
                                           engine::Bind<&RCConfigsController::LoadConfigs>(&selector), half);
    // The position is set as a whole, so y has to repeat the row's depth or the button would jump
    // to the top.
    ui::RectTransform::Of(load.object)->SetAnchoredPosition({-half.x / 2 - 5, -Row(4)});
    ui_parts::ButtonParts forget =
        AddAction(page, "Forget Preset", "Forget", Row(4),
                  engine::Bind<&RCConfigsController::DeleteSavedConfigs>(&selector), half);
    ui::RectTransform::Of(forget.object)->SetAnchoredPosition({half.x / 2 + 5, -Row(4)});
}

// One editable cell: its field fills it, the block's number shows small at its top.
engine::Prefab EditorCell(GameRoot& root, bool next) {
    // Only a pointer into the root's board assets is kept. The function below runs later, when a
    // cell is made from the template, so the root must outlive the templates.
    const auto* values = &root.Board().possibleValues;
    return {next ? "Next Cell" : "Cell", [values, next](SceneObject& cell) {
                auto& rect = cell.AddComponent<ui::RectTransform>();
                rect.SetSizeDelta(kNextCellSize);
                auto& image = cell.AddComponent<ui::Image>();
                image.SetSprite(ui_parts::RoundedRect(10));
                image.SetColor(kCellColor);
                ui::Label& label = ui_parts::AddLabel(cell, "Label", 22, {0, 0.65f}, {1, 1});
                label.SetColor(ui_parts::kGold);
                SceneObject& fieldObject = cell.CreateChild("Field");
                ui_parts::Stretched(fieldObject);
                // Fully transparent: it gives the field an area to touch while the cell's colour
                // shows through.
                auto& clear = fieldObject.AddComponent<ui::Image>();
                clear.SetColor({0, 0, 0, 0});
                auto& field = fieldObject.AddComponent<ui::InputField>();
                ui::Label& typed = ui_parts::AddLabel(fieldObject, "Text", 34, {0, 0}, {1, 0.7f});
                typed.SetBold(true);
                field.SetTextComponent(&typed);
                // Entries of the next-blocks list can be removed, so they get a delete button; the
                // board's cells can't.
                if (next) {
                    auto& nextCell = cell.AddComponent<CheatNextCell>(values, &label, &field);
                    ui_parts::ButtonParts remove =
                        ui_parts::AddButton(cell, "Delete", {34, 34}, 17, ui_parts::kQuiet);
                    auto& removeRect = *ui::RectTransform::Of(remove.object);
                    // Moved from the centre to the cell's top right corner. Half the button's 34
                    // units in from both edges puts it flush with the corner.
                    removeRect.SetAnchors({1, 1}, {1, 1});
                    removeRect.SetAnchoredPosition({-17, -17});
                    remove.caption.SetText("\u2715");
                    remove.button.OnClick().Add(engine::Bind<&CheatNextCell::OnDeleteEntry>(&nextCell));
                } else {
                    cell.AddComponent<CheatCell>(values, &label, &field);
                }
            }};
}

// Builds the editor on a canvas of its own and returns its controller, which the Board page needs.
// The content starts switched off, while the canvas above it stays on.
CheatBoardController& BuildBoardEditor(engine::Scene& scene, GameRoot& root, BoardController& board) {
    SceneObject& canvas = ui_parts::AddCanvas(scene, "Board Editor", kBoardEditorSortingOrder).Owner();
    SceneObject& editor = canvas.CreateChild("Content", false);
    ui_parts::Stretched(editor);
    auto& back = editor.AddComponent<ui::Image>();
    back.SetColor({0.05f, 0.06f, 0.14f, 1});
    AddText(editor, "Title", "Board editor", 40, 80).SetColor(ui_parts::kGold);
    AddText(editor, "Hint", "Type a power into a cell (1 is 2, 11 is 2048; 0 empties it)", 24, 130);

    SceneObject& grid = editor.CreateChild("Grid");
    // Cells placed in the grid keep the board's own 1000-unit measures and only the container is
    // scaled. On screen it spans 180 to 780, between the hint at 130 and the next blocks' caption
    // at 825.
    ui_parts::Centred(grid, {1000, 1000}, kBoardFromTop).SetLocalScale({kBoardScale, kBoardScale, 1});
    AddText(editor, "Next Caption", "Next blocks", 28, kNextFromTop - 75);
    SceneObject& next = editor.CreateChild("Next");
    ui_parts::Centred(next, {660, kNextCellSize.y}, kNextFromTop);
    auto& layout = next.AddComponent<ui::LayoutGroup>(ui::LayoutGroup::Axis::Horizontal);
    layout.SetSpacing(10);

    DeveloperToolsAssets& tools = root.DeveloperTools();
    // Kept in the tools' assets because the settings take their addresses: a local template would
    // be gone when the controller makes a cell from it.
    tools.editorCell = EditorCell(root, false);
    tools.editorNextCell = EditorCell(root, true);
    CheatBoardControllerSettings settings;
    settings.cheatCell = &tools.editorCell;
    settings.cheatNextCell = &tools.editorNextCell;
    settings.gridContainer = ui::RectTransform::Of(grid);
    settings.nextBlocksContainer = ui::RectTransform::Of(next);
    settings.currentMaxValue = &root.Board().currentMaxValue;
    settings.allTimeMaxValue = &root.Board().allTimeMaxBlockValue;
    settings.boardSettings = &root.BoardSettings();
    // The board's own data variable, not a copy, so what the editor writes is the game's board.
    settings.boardDataVariable = &root.BoardData();
    settings.cheatMenuNextValuesVariable = &tools.nextValues;
    // A running game takes the edited board at once.
    settings.gameRunningExtraEvents = [&board] { board.ContinueExistingGame(); };
    auto& controller = editor.AddComponent<CheatBoardController>(std::move(settings));

    const float buttonsY = kEditorButtonsFromTop;
    const engine::Vector2 size{200, 76};
    // Changes x and keeps the depth AddAction gave. With 200-wide buttons at -220, 0 and 220 the
    // gaps are 20.
    auto place = [](ui_parts::ButtonParts parts, float x) {
        ui::RectTransform::Of(parts.object)
            ->SetAnchoredPosition({x, ui::RectTransform::Of(parts.object)->AnchoredPosition().y});
    };
    place(AddAction(editor, "Add Next Button", "+ Next", buttonsY,
                    engine::Bind<&CheatBoardController::OnAddNewNextBlock>(&controller), size),
          -220);
    // Only hides the editor and doesn't call the controller, unlike Done.
    place(AddAction(
              editor, "Cancel Button", "Cancel", buttonsY, [&editor] { editor.SetActive(false); }, size),
          0);
    ui_parts::ButtonParts done =
        AddAction(editor, "Done Button", "Done", buttonsY,
                  engine::Bind<&CheatBoardController::OnDonePressed>(&controller), size);
    // Relies on the button's object carrying its own Image, as the result is used unchecked.
    done.object.GetComponent<ui::Image>()->SetColor(ui_parts::kGreen);
    place(done, 220);
    return controller;
}

void BuildPerformancePanel(engine::Scene& scene, GameRoot& root) {
    DeveloperToolsAssets& tools = root.DeveloperTools();
    PopupFrame frame = AddPopupFrame(scene, "Performance Panel", kPerformanceSortingOrder, {560, 520});
    UISystem* system = root.Ui();
    AddCloseCross(frame.panel, root, [system] { system->OnBack(); });
    AddText(frame.panel, "Title", "Performance", 40, 60).SetColor(ui_parts::kGold);
    std::vector<DebugPerformanceRow> rows;
    int index = 0;
    for (PerformanceOption option : {PerformanceOption::GraphicsScore, PerformanceOption::MemoryScore,
                                     PerformanceOption::ProcessorScore, PerformanceOption::TotalScore}) {
        SceneObject& line = frame.panel.CreateChild(std::string(PerformanceOptionName(option)));
        // The four rows land at 150, 230, 310 and 390 in a panel 520 high.
        ui_parts::Centred(line, {480, 60}, 150 + 80 * static_cast<float>(index++));
        ui::Label& name = ui_parts::AddLabel(line, "Name", 30, {0, 0}, {0.65f, 1});
        ui::Label& value = ui_parts::AddLabel(line, "Value", 30, {0.65f, 0}, {1, 1});
        value.SetBold(true);
        rows.push_back({option, &name, &value});
    }
    // Null when the registry has no such system; the controller is then built with a null pointer.
    const auto* performance =
        dynamic_cast<const PerformanceAdjustmentSystem*>(root.Registry().Find("PerformanceAdjustmentSystem"));
    frame.canvas.AddComponent<DebugPerformanceController>(PopupSettings(root, tools.performancePanel),
                                                          performance, std::move(rows));
}

} // namespace

// Expects the main menu to be in the scene already, since the button that opens the tools is put
// into it at the end.
void BuildDeveloperTools(engine::Scene& scene, GameRoot& root, BoardController& board) {
    DeveloperToolsAssets& tools = root.DeveloperTools();
    // Leaves before anything is made, so with the setting off the scene has neither the menus nor
    // the button that opens them.
    if (!tools.enabled) {
        return;
    }
    CheatBoardController& editor = BuildBoardEditor(scene, root, board);
    BuildPerformancePanel(scene, root);

    PopupFrame frame = AddPopupFrame(scene, "Debug Menu", kDebugMenuSortingOrder, kPanelSize);
    UISystem* system = root.Ui();
    AddCloseCross(frame.panel, root, [system] { system->OnBack(); });
    ui::Label& title = AddPanelText(frame.panel, "Title", kTitle);
    title.SetText("DEBUG");
    title.SetBold(true);
    title.SetColor(ui_parts::kGold);

    CheatMenuControllerSettings menu;
    menu.currency = &root.Progress().diamonds;
    menu.levelMergesCount = &root.Progress().stats.currentXPLevelMergesCount;
    menu.zentrixSystem = dynamic_cast<ZentrixSystem*>(root.Registry().Find("ZentrixSystem"));
    // The calls below pick pages by index, so the order here must match them. It is also the order
    // of the tabs from left to right.
    const std::pair<const char*, SceneObject*> pages[] = {{"Economy", &AddPage(frame.panel, "Economy Page")},
                                                          {"Board", &AddPage(frame.panel, "Board Page")},
                                                          {"Clock", &AddPage(frame.panel, "Clock Page")},
                                                          {"Ads", &AddPage(frame.panel, "Ads Page")}};
    AddEconomyPage(*pages[0].second, menu, root);
    AddBoardPage(*pages[1].second, root, editor);
    AddClockPage(*pages[2].second, root);
    AddAdsPage(*pages[3].second, root);
    const float tabsWidth = 4 * kTabSize.x + 3 * kTabGap;
    for (int tab = 0; tab < 4; ++tab) {
        const auto& [name, page] = pages[tab];
        ui_parts::ButtonParts button = ui_parts::AddButton(frame.panel, std::string(name) + " Tab", kTabSize,
                                                           kTabsFromTop, ui_parts::kQuiet);
        button.caption.SetText(name);
        // With 608 units in all, the first tab is centred at -304 + 73 = -231 and the next ones
        // follow in steps of 154, up to 231.
        ui::RectTransform::Of(button.object)
            ->SetAnchoredPosition(
                {-tabsWidth / 2 + kTabSize.x / 2 + static_cast<float>(tab) * (kTabSize.x + kTabGap),
                 -kTabsFromTop});
        menu.tabs.push_back({&button.button, page});
    }
    // Made only now, when menu holds the input fields from the Economy page and all four tabs.
    auto& controller =
        frame.canvas.AddComponent<CheatMenuController>(PopupSettings(root, tools.debugMenu), menu);
    for (const auto& tab : menu.tabs) {
        // Subscribed after the controller exists. The button's pointer is copied, because tab is
        // only the loop's reference.
        tab.button->OnClick().Add([&controller, button = tab.button] { controller.SetTab(button); });
    }
    AnalyticsBridge& analytics = root.Progress().analyticsBridge;
    controller.onOpen().Add(engine::Bind<&AnalyticsBridge::ReportOpenDebugMenu>(&analytics));

    // Unseen, in the main menu's bottom left corner.
    SceneObject* content = scene.Find("Main Menu/Content");
    // A scene without the main menu keeps the tools but gets no button to open them.
    if (content == nullptr) {
        return;
    }
    SceneObject& spot = content->CreateChild("Debug Menu Open Button");
    auto& rect = spot.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta(kHiddenSpotSize);
    // Half its size in from the corner, 70 and 70, so the spot lies flush with both screen edges.
    rect.SetAnchoredPosition({kHiddenSpotSize.x / 2, kHiddenSpotSize.y / 2});
    auto& clear = spot.AddComponent<ui::Image>();
    // No colour and no opacity, yet still an image for a touch to land on.
    clear.SetColor({0, 0, 0, 0});
    UIStatePopup& state = tools.debugMenu;
    spot.AddComponent<DebugMenu_OpenButton>([&state] { state.Activate(); });
}

} // namespace app
