/*
 * Plays the scripted tutorial as a new player, then checks the guided first game: which blocks are
 * dimmed, which warnings appear and when the guidance stops. Cells and powers are read from the
 * board data, pointer events go straight into the board's event variable, and frames are stepped
 * by hand. The tests therefore fix the order of calls: finish the tutorial, wait until the board
 * is ready, press or merge, then step long enough for the views to react.
 */
#include "AppFlowFixture.hpp"
#include "board/GuidedTutorialController.hpp"
#include "tutorial/TutorialController.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>

namespace {

using apptest::Cell;
using apptest::GameState;
using Kestrion::Tallyworks::Board::Cell::BoardBlock;
using Kestrion::Tallyworks::Tutorial::TutorialController;

// The default script's chains, as a new player plays them.
const std::vector<std::vector<Cell>> kScriptedChains{
    {{0, 0}, {0, 1}},
    {{0, 0}, {0, 1}, {0, 2}},
    {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
};

const char* const kWarningText = "Game Canvas/Warning Panel/Container/Text";
const char* const kWarning = "Game Canvas/Warning Panel/Container";

// A new player through the scripted tutorial into the first real game, which is guided.
class GuidedGameFlowTest : public apptest::AppFlowFixture {
protected:
    // Each chain waits for the step index to match the loop, so a chain is not played into the
    // wrong step. The controller is looked up again in every check, and a null result simply means
    // "not yet".
    void PlayTheTutorial() {
        LaunchAsNewPlayer();
        for (int step = 0; step < 3; ++step) {
            StepUntil([&] {
                const auto* tutorial = engine.FindObjectOfType<TutorialController>();
                return tutorial != nullptr && tutorial->CurrentTutorialStepIndex() == step;
            });
            StepFor(0.5);
            Chain(kScriptedChains[static_cast<std::size_t>(step)]);
        }
        StepUntil([&] { return !root->Tutorial().tutorialInProgress.Value(); }, 10);
        UntilReady();
    }
    // Both conditions are needed: the state alone does not tell that a real game is under way.
    void UntilReady() {
        StepUntil(
            [&] { return State() == GameState::ReadyForInput && root->Board().gameInProgress.Value(); });
        StepFor(0.1);
    }
    bool Guided() { return root->Tutorial().guidedTutorialInProgress.Value(); }

    // Dereferences without a check, so the cell must lie on the board and hold a block.
    BoardBlock& At(Cell cell) { return *Board().BoardData().CellAt(cell.first, cell.second)->Block; }
    int Power(Cell cell) { return Board().BoardData().GetValueAtPosition(cell.first, cell.second); }
    // Row by row from the top left. Dimmed() walks the same order, which lets the tests compare
    // lists of cells directly.
    std::vector<Cell> Cells() {
        std::vector<Cell> cells;
        for (int row = 0; row < Board().BoardData().Rows(); ++row) {
            for (int column = 0; column < Board().BoardData().Columns(); ++column) {
                cells.emplace_back(row, column);
            }
        }
        return cells;
    }
    // An empty result marks a lone block; a lookup that returns no value is treated the same way
    // as an empty list.
    std::vector<Cell> EqualNeighbours(Cell cell) {
        const auto blocks = Board().BoardData().GetNeighborsWithValue(cell.first, cell.second, Power(cell));
        std::vector<Cell> found;
        for (const BoardBlock* block : blocks.value_or(std::vector<BoardBlock*>{})) {
            found.emplace_back(block->Row(), block->Column());
        }
        return found;
    }
    // The first cell from the top left whose block has an equal neighbour and whose power
    // passes `wanted`, with that neighbour.
    std::pair<Cell, Cell> PairWhere(const std::function<bool(int)>& wanted) {
        for (const Cell& cell : Cells()) {
            if (wanted(Power(cell)) && !EqualNeighbours(cell).empty()) {
                return {cell, EqualNeighbours(cell).front()};
            }
        }
        // This failure does not stop the test: the caller goes on with two default cells.
        ADD_FAILURE() << "no such pair on the board";
        return {};
    }
    std::optional<Cell> LoneBlock() {
        for (const Cell& cell : Cells()) {
            if (EqualNeighbours(cell).empty()) {
                return cell;
            }
        }
        return std::nullopt;
    }
    // Leaves the finger down, so the chain stays open until Release; the single frame lets the
    // views respond.
    void Press(Cell cell) {
        root->Board().blockPointerEvents.Invoke(apptest::EventType::PointerDown, &At(cell), {});
        engine.Step(apptest::kFrame);
    }
    void Release(Cell cell) {
        root->Board().blockPointerEvents.Invoke(apptest::EventType::PointerUp, &At(cell), {});
        engine.Step(apptest::kFrame);
    }
    // Steps a little before waiting, because the state may still read as ready from before the
    // move and UntilReady would then return too early.
    void MergeAPair(const std::function<bool(int)>& wanted) {
        const auto [from, to] = PairWhere(wanted);
        Chain({from, to});
        StepFor(0.1);
        UntilReady();
    }
    std::vector<Cell> Dimmed() {
        std::vector<Cell> dimmed;
        for (const Cell& cell : Cells()) {
            if (At(cell).OverlayShown()) {
                dimmed.push_back(cell);
            }
        }
        return dimmed;
    }
    // Powers are exponents of two: 1 is a block showing 2, and 2 is a block showing 4.
    static bool OnATwo(int power) { return power == 1; }
    static bool Any(int /*power*/) { return true; }
};

TEST_F(GuidedGameFlowTest, TheFirstRealGameLightsTheWayAndWarnsOfALoneBlock) {
    PlayTheTutorial();
    ASSERT_TRUE(Guided());

    const auto [from, to] = PairWhere(Any);
    Press(from);
    std::vector<Cell> expected;
    // If the pressed block is (0, 0) and its only equal neighbour is (0, 1), every cell but those
    // two is expected.
    for (const Cell& cell : Cells()) {
        const std::vector<Cell> lit = EqualNeighbours(from);
        if (cell != from && std::ranges::find(lit, cell) == lit.end()) {
            expected.push_back(cell);
        }
    }
    EXPECT_EQ(Dimmed(), expected) << "all but the pressed block and its equals";
    Release(from);
    EXPECT_TRUE(Dimmed().empty()) << "nothing dimmed once the finger lifts";

    const std::optional<Cell> lone = LoneBlock();
    // Must stop the test here if the board has no lone block, since the optional is dereferenced
    // next.
    ASSERT_TRUE(lone);
    Press(*lone);
    StepFor(0.4);
    EXPECT_TRUE(Shown(kWarning));
    EXPECT_EQ(Text(kWarningText), "A chain needs at least two equal blocks.");
    Release(*lone);
    StepFor(0.4);
    EXPECT_FALSE(Shown(kWarning)) << "the warning fades as the finger lifts";
    // Checks only the count: on a board of 25 cells, 23 would be dimmed.
    EXPECT_EQ(Dimmed().size(), Cells().size() - 2) << "a pair to start from is left lit";
}

TEST_F(GuidedGameFlowTest, TwoChainsFromATwoBringAHigherPairAMomentLater) {
    PlayTheTutorial();
    MergeAPair(OnATwo);
    MergeAPair(OnATwo);
    StepFor(0.55); // about 1.15 s after the second merge, counting the move and the frames above
    EXPECT_FALSE(Shown(kWarning));
    // Brings the time since the second merge to about 1.3 s, so the suggestion has to appear
    // between roughly 1.15 s and 1.3 s.
    StepFor(0.15);
    EXPECT_TRUE(Shown(kWarning));
    EXPECT_EQ(Text(kWarningText), "You can start a chain from any number!");
    const std::vector<Cell> dimmed = Dimmed();
    std::vector<Cell> lit;
    // The lit cells are those missing from the dimmed list; there must be exactly two before they
    // are indexed below.
    for (const Cell& cell : Cells()) {
        if (std::ranges::find(dimmed, cell) == dimmed.end()) {
            lit.push_back(cell);
        }
    }
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_EQ(Power(lit[0]), Power(lit[1]));
    EXPECT_GT(Power(lit[0]), 1) << "a pair of 4s or more";
}

// Three merges: the suggestion the second one asked for is dropped when the third ends
// the guidance.
TEST_F(GuidedGameFlowTest, TheGuidanceEndsAfterItsMergesAndARestartDoesNotBringItBack) {
    PlayTheTutorial();
    // Set after the tutorial and before the first merge, so that the third merge is the one that
    // ends the guidance.
    root->Tutorial().guidedTutorialChains.SetValue(3);
    MergeAPair(OnATwo);
    MergeAPair(OnATwo);
    MergeAPair(Any);
    EXPECT_FALSE(Guided());
    // Longer than the roughly 1.3 s within which the suggestion appears in the test above, so one
    // that was still pending would show by now.
    StepFor(1.5);
    EXPECT_FALSE(Shown(kWarning));
    EXPECT_TRUE(Dimmed().empty());
    EXPECT_EQ(root->Tutorial().guidedTutorialChainLength.Value(), 0) << "no late suggestion for the views";
    const auto [from, to] = PairWhere(Any);
    Press(from);
    EXPECT_TRUE(Dimmed().empty()) << "an unguided chain dims nothing";
    Release(from);
    const auto saved = SavedGrid();

    // The app closes and opens again; the game continues from the menu.
    root.reset();
    // The root goes first because it was built on the engine. The engine is then rebuilt in the
    // same storage, so the fixture's member is a live object again when the fixture destroys it.
    std::destroy_at(&engine);
    std::construct_at(&engine, apptest::OnClock(clock));
    engine::Screen::Set(1080, 1920);
    StartUpToTheMenu();
    Click("Main Menu/Content/Continue/Continue Button");
    StepUntil([&] { return State() == GameState::ReadyForInput; });
    // An equal grid shows that the saved game was continued, not a new one, so the missing
    // guidance below belongs to the same game.
    EXPECT_EQ(SavedGrid(), saved);
    EXPECT_FALSE(Guided());
    Press(PairWhere(Any).first);
    EXPECT_TRUE(Dimmed().empty());
}

} // namespace
