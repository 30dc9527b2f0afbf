/*
 * Gives board tests a complete board model with its pool, settings, saved record and captured log.
 * SetUp builds the scene objects and hands the keeper pointers to the fixture's own members, so a
 * test can change a member and the board's collaborators see the same object. The board itself is
 * not usable until Start or StartWithLayout has wired it for a size.
 */
#pragma once

#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/cell/MergeBlockWithEpicRaceDecorationEvent.hpp"
#include "board/data/AvailablePicksForValueScriptableObject.hpp"
#include "board/data/BoardData.hpp"
#include "board/data/BoardDataVariable.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/Dispatcher.hpp"
#include "platform/CrashReportingService.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <vector>

// A board model wired to real pooled blocks in a headless scene. Cells are 100 x 100 with
// the top-left cell at (0, 600).
class BoardFixture : public testsupport::EngineFixture {
public:
    using Layout = std::vector<std::vector<int>>;

protected:
    using BoardBlock = Kestrion::Tallyworks::Board::Cell::BoardBlock;
    using BoardData = Kestrion::Tallyworks::Board::Data::BoardData;
    using BoardStatus = Kestrion::Tallyworks::ScriptableObjects::BoardStatus;

    // The order matters: the keeper takes the address of the pool and the variables, and the pools
    // controller is then initialised from the keeper.
    void SetUp() override {
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        pool.Initialize(0, scene().CreateObject("POOL - BOARD BLOCKS"));
        keeper =
            &scene().CreateObject("Keeper").AddComponent<Kestrion::Tallyworks::Board::BoardReferencesKeeper>(
                Kestrion::Tallyworks::Board::BoardReferencesKeeper::References{
                    .boardData = &saved,
                    .boardSettings = &settings,
                    .boardBlocksPool = &pool,
                    .blocksContainer =
                        &scene().CreateObject("Blocks").AddComponent<engine::ui::RectTransform>(),
                    .columnsSpacing = 10.0f,
                    .availablePicks = &picks,
                    .mergeBlockWithEpicRaceDecorationEvent = &raceEvent,
                    .crashReporting = &crashReporting});
        controller =
            &scene().CreateObject("Board").AddComponent<Kestrion::Tallyworks::Board::BoardController>();
        controller->PoolsController().Init(*keeper);
    }

    // Wires the board for a size; the board reads it once.
    void Start(int rows, int columns) {
        // Set before SetReferences, which is where the board takes its size from the settings.
        settings.SetValue(BoardSettings{rows, columns});
        board.SetReferences(*controller, *keeper, 0.5f, 0.05f, 700.0f, {});
        // The bounds are the same for every size and fit 7 by 5 exactly: 6 * 100 = 600 and 4 * 100
        // = 400. A smaller board still has its top row at y = 600.
        board.InitBoardPositions({0, 0}, {400, 600}, {100, 100});
        board.InitSpawnPositions({0, 0}, {400, 600}, {100, 100});
    }

    // A board of this layout (0 empty), written without saving.
    void StartWithLayout(const Layout& layout) {
        // The layout needs at least one row, and no row may be shorter than the first, since the
        // indexing below is unchecked.
        Start(static_cast<int>(layout.size()), static_cast<int>(layout.front().size()));
        board.InitBoard(board.Rows(), board.Columns(), false);
        for (int row = 0; row < board.Rows(); ++row) {
            for (int column = 0; column < board.Columns(); ++column) {
                // A 0 makes the condition false, so no block is made and the cell stays empty.
                if (const int power =
                        layout[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]) {
                    // Each block is created with the same arguments; UpdateDetails then gives it
                    // its power, row and column, and UpdateBlockValue puts it into the cell.
                    BoardBlock& block = board.CreateNewBlockAtPosition(0, 0);
                    block.UpdateDetails(power, row, column);
                    board.UpdateBlockValue(&block, row, column, false);
                }
            }
        }
    }

    std::string SavedText() { return saved.Serialized_Save(); }
    // Reads the saved record, not the runtime cells. Both the record and its grid must be present,
    // as neither is checked.
    int SavedPower(int row, int column) {
        return (*saved.Value()->Data)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]
            .PowerOfTwo;
    }
    int RuntimePower(int row, int column) const { return board.GetValueAtPosition(row, column); }
    // Null for an empty cell. The position must lie inside the grid.
    BoardBlock* BlockAt(int row, int column) const { return board.CellAt(row, column)->Block; }
    // New blocks all take this power, so refilled cells are told apart from the others.
    void SpawnOnly(int power) {
        // Call it after Start, which connects the board to the keeper holding these picks.
        // Changing the table is not enough; the board takes it up in UpdateAvailablePicks.
        picks.Value[0] = {{power}, std::nullopt, std::nullopt};
        board.UpdateAvailablePicks(0);
    }

    BoardSettingsVariable settings{"board_settings", {7, 5}};
    // Starts without a record, as for a player who has never saved.
    Kestrion::Tallyworks::ScriptableObjects::BoardDataVariable saved{"PlayerData_BoardData", std::nullopt};
    ComponentPool<BoardBlock> pool{
        engine::Prefab{"Block", [](engine::SceneObject& o) { o.AddComponent<BoardBlock>(); }}, 8};
    Kestrion::Tallyworks::ScriptableObjects::AvailablePicksForValueScriptableObject picks;
    Kestrion::Tallyworks::Scripts::Events::MergeBlockWithEpicRaceDecorationEvent raceEvent;
    platform::LocalCrashReportingService crashReporting;
    Kestrion::Tallyworks::Board::BoardReferencesKeeper* keeper = nullptr;
    Kestrion::Tallyworks::Board::BoardController* controller = nullptr;
    BoardData board;
    // Lets warnings and errors of this channel through, so that log can capture them.
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;
};
