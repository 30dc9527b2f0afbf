/*
 * Supplies the wired-up board editor that the board and next-value tests share. Controller()
 * creates the editor object, its two containers and the controller on first use, from a settings
 * member that points at the fixture's own variables, templates and counters. Tests then type
 * through FieldOf, read labels through LabelOf and find grid cells with CellAt, which relies on
 * the cells being stored row by row. Changes to the wiring have to come before the first
 * Controller() call.
 */
#pragma once

#include "board/data/BoardDataVariable.hpp"
#include "board/data/BoardSettings_Configurable.hpp"
#include "board/data/PossibleValuesScriptableObject.hpp"
#include "devtools/CheatBoardController.hpp"
#include "devtools/CheatCell.hpp"
#include "devtools/CheatMenuNextValuesVariable.hpp"
#include "devtools/CheatNextCell.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/RemoteConfigService.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <memory>
#include <string>
#include <vector>

// The board editor on a 5-row, 6-column board, with cell templates made of a label and a
// field, and a value table that labels powers 1 to 10 with their numbers.
class CheatBoardFixture : public testsupport::EngineFixture {
protected:
    using CheatBoardController = Kestrion::Tallyworks::CheatBoard::CheatBoardController;
    using CheatBoardControllerSettings = Kestrion::Tallyworks::CheatBoard::CheatBoardControllerSettings;
    using CheatCell = Kestrion::Tallyworks::CheatBoard::CheatCell;
    using CheatNextCell = Kestrion::Tallyworks::CheatBoard::CheatNextCell;
    using BoardStatus = Kestrion::Tallyworks::ScriptableObjects::BoardStatus;
    using Grid = BoardStatus::Grid;

    // Labels are powers of two, from "2" for power 1 to "1024" for power 10. Power 0 and anything
    // above 10 have no entry, which the tests use to get blank labels.
    CheatBoardFixture() {
        for (int power = 1; power <= 10; ++power) {
            Kestrion::Tallyworks::ScriptableObjects::PossibleValue value;
            value.DisplayValue = std::to_string(1 << power);
            table.Value[power] = value;
        }
        boardSettings.SetValue(BoardSettings{5, 6});
    }

    void SetUp() override { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }

    // Built on first use, so a test can change the wiring first.
    CheatBoardController& Controller() {
        if (_controller == nullptr) {
            // Created inactive, so a test that finds the editor active knows that Initialize
            // opened it.
            editor = &scene().CreateObject("Board editor", false);
            settings.gridContainer = &editor->CreateChild("Grid").AddComponent<engine::ui::RectTransform>();
            settings.nextBlocksContainer =
                &editor->CreateChild("Next").AddComponent<engine::ui::RectTransform>();
            // The settings are passed in this one call, and both containers have to be set by
            // then. Later calls return the same controller without looking at the settings again.
            _controller = &editor->AddComponent<CheatBoardController>(settings);
        }
        return *_controller;
    }

    // Builds a template whose cells hold children named "Label" and "Field", the names LabelOf and
    // FieldOf search for. The table pointer is captured as it is and may be null, which gives a
    // cell without labels; a table that is passed has to outlive the template. The next flag picks
    // the cell type to attach.
    static engine::Prefab CellTemplate(
        const Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject* possibleValues,
        bool next) {
        return {"Cell", [possibleValues, next](engine::SceneObject& cell) {
                    // A scale other than 1, so that tests can tell whether the controller resets
                    // it after making a cell.
                    cell.AddComponent<engine::ui::RectTransform>().SetLocalScale({2, 2, 2});
                    auto* label = &cell.CreateChild("Label").AddComponent<engine::ui::Label>();
                    auto* field = &cell.CreateChild("Field").AddComponent<engine::ui::InputField>();
                    if (next) {
                        cell.AddComponent<CheatNextCell>(possibleValues, label, field);
                    } else {
                        cell.AddComponent<CheatCell>(possibleValues, label, field);
                    }
                }};
    }

    // A grid of the given powers.
    static Grid GridOf(const std::vector<std::vector<int>>& powers) {
        // Each entry gets its own row and column and a false flag: for {{5, 1}, {2, 2}} the entry
        // at [1][0] becomes {2, 1, 0, false}. Rows may differ in length, and an empty list gives a
        // grid without rows.
        Grid grid;
        for (std::size_t row = 0; row < powers.size(); ++row) {
            grid.emplace_back();
            for (std::size_t column = 0; column < powers[row].size(); ++column) {
                grid.back().push_back(
                    {powers[row][column], static_cast<int>(row), static_cast<int>(column), false});
            }
        }
        return grid;
    }

    // Also accepts next cells, which convert to CheatCell. The lookup is not checked for null, so
    // the cell has to come from CellTemplate.
    static engine::ui::InputField& FieldOf(const CheatCell& cell) {
        return *cell.Owner().Find("Field")->GetComponent<engine::ui::InputField>();
    }
    static engine::ui::Label& LabelOf(const CheatCell& cell) {
        return *cell.Owner().Find("Label")->GetComponent<engine::ui::Label>();
    }
    // Turns a position into an index with the current column count: on the 5 by 6 board (4, 5)
    // becomes 4 * 6 + 5 = 29, the last of 30. A column past the end is not caught, since (0, 6)
    // gives 6, which is the cell at (1, 0).
    CheatCell& CellAt(int row, int column) {
        const int columns = boardSettings.UsableValue().Columns;
        return *Controller().Cells().at(static_cast<std::size_t>(row * columns + column));
    }
    // Children left in a container once the frame's destructions are done.
    std::size_t ChildrenOf(const engine::ui::RectTransform* container) {
        Step();
        return container->Owner().ChildCount();
    }

    Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject table;
    platform::FakeRemoteConfigService remote;
    BoolEvent onFetch;
    // The constructor replaces this {7, 5} with 5 rows and 6 columns before a test runs.
    BoardSettings_Configurable boardSettings{"board_settings", {7, 5}, remote, &onFetch};
    Kestrion::Tallyworks::ScriptableObjects::BoardDataVariable boardData{"PlayerData_BoardData",
                                                                         std::nullopt};
    // Starts below the all-time maximum of 6, so a power such as 5 can raise one without the
    // other.
    Obscured_IntVariable currentMax{"current_max", platform::ObscuredInt(3)};
    IntVariable allTimeMax{"all_time_max", 6};
    Kestrion::Tallyworks::CheatBoard::CheatMenuNextValuesVariable nextValues{"cheat_next_values"};
    engine::Prefab cellTemplate = CellTemplate(&table, false);
    engine::Prefab nextCellTemplate = CellTemplate(&table, true);
    int validations = 0;
    int gameRunningEvents = 0;
    // Holds pointers to the members above and callbacks that capture the fixture, so tests can
    // repoint a single entry, for example to null, and read the effects from the counters.
    CheatBoardControllerSettings settings{.cheatCell = &cellTemplate,
                                          .cheatNextCell = &nextCellTemplate,
                                          .currentMaxValue = &currentMax,
                                          .allTimeMaxValue = &allTimeMax,
                                          .boardSettings = &boardSettings,
                                          .boardDataVariable = &boardData,
                                          .cheatMenuNextValuesVariable = &nextValues,
                                          .onValidateEvent = [this] { ++validations; },
                                          .gameRunningExtraEvents = [this] { ++gameRunningEvents; }};
    // Null until Controller() has run once.
    engine::SceneObject* editor = nullptr;
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;

private:
    CheatBoardController* _controller = nullptr;
};
