/*
 * Times two pieces of board logic without stepping a frame or drawing: working out the value of a
 * merged chain, and searching a full board for a move that is left. Each benchmark builds its
 * input once, before its loop, so that only the measured call is timed. The first needs just a
 * vector; the second needs an engine, a scene and a board whose grid is filled by hand.
 */
#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/GameLogicController.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/data/BoardData.hpp"
#include "board/data/BoardDataVariable.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using Kestrion::Tallyworks::Board::BoardController;
using Kestrion::Tallyworks::Board::BoardReferencesKeeper;
using Kestrion::Tallyworks::Board::GameLogicController;
using Kestrion::Tallyworks::Board::Cell::BoardBlock;
using Kestrion::Tallyworks::Board::Data::BoardData;
using Kestrion::Tallyworks::ScriptableObjects::BoardDataVariable;
using Kestrion::Tallyworks::ScriptableObjects::BoardStatus;

// A chain as long as a player can draw on the board, rising every third block.
void BM_MergedValueOfA30BlockChain(benchmark::State& state) {
    std::vector<int> chain{3, 3};
    // Starting from two 3s, the value goes up when the size so far is a multiple of 3: a 4 is
    // pushed at size 3, a 5 at size 6, so the 30 blocks are three each of 3 to 12.
    while (chain.size() < 30) {
        chain.push_back(chain.back() + (chain.size() % 3 == 0 ? 1 : 0));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameLogicController::CalculateMergedValue(chain));
    }
}
BENCHMARK(BM_MergedValueOfA30BlockChain);

// The game-over check's worst case: every cell is scanned and none has a move.
void BM_HasAvailableMovesOnAFullBoardWithoutMoves(benchmark::State& state) {
    engine::ManualClock clock;
    engine::EngineOptions options;
    options.clock = &clock;
    options.seed = 1;
    engine::Engine running(options);
    BoardSettingsVariable settings("board_settings", {7, 5});
    BoardDataVariable saved("PlayerData_BoardData", BoardStatus{});
    BoardReferencesKeeper keeper(
        BoardReferencesKeeper::References{.boardData = &saved, .boardSettings = &settings});
    BoardController controller;
    BoardData board;
    board.SetReferences(controller, keeper, 0.5f, 0.05f, 700.0f, {});
    board.InitBoard(board.Rows(), board.Columns(), false);
    engine::SceneObject& container = running.ActiveScene().CreateObject("Blocks");
    for (int row = 0; row < board.Rows(); ++row) {
        for (int column = 0; column < board.Columns(); ++column) {
            auto& block = container.CreateChild("Block").AddComponent<BoardBlock>();
            // Numbering the cells from 1 gives each a different value, so no two neighbours match:
            // with 5 columns, row 2, column 3 gets 1 + 10 + 3 = 14.
            block.UpdateDetails(1 + row * board.Columns() + column, row, column);
            board.UpdateBlockValue(&block, row, column, false);
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.HasAvailableMoves());
    }
}
BENCHMARK(BM_HasAvailableMovesOnAFullBoardWithoutMoves);

} // namespace
