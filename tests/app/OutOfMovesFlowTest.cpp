/*
 * Loads a board with no legal move into a running game and checks what follows: the hammer offer,
 * giving up, the recorded bests and the next game, and also using or cancelling power-ups on a
 * playable board. SetUp starts a real game, and a test then replaces its board through the
 * saved-board variable and ContinueExistingGame. From there, presses and stepped frames move the
 * game on, and each wait names the screen or state that must come before the next press. Results
 * are read from the live blocks, the saved grid, the currency balances and the label texts.
 */
#include "app/AppFlowFixture.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using apptest::Cell;
using apptest::GameState;
using apptest::kFrame;
using apptest::Powers;

// The composed game from a board that has run out of moves, through the sequence's
// screens, the power-up bar and its overlay, driven by pointer presses where the player
// touches the board.
class OutOfMovesFlowTest : public apptest::AppFlowFixture {
protected:
    // No two neighbours equal, across or diagonally. Hammering (1,0) lets the 2 above it
    // fall next to the 2 below: a move again.
    static inline const Powers kNoMoves{{1, 2, 1, 2, 1}, {3, 4, 3, 4, 3}, {1, 2, 1, 2, 1}, {3, 4, 3, 4, 3},
                                        {1, 2, 1, 2, 1}, {3, 4, 3, 4, 3}, {1, 2, 1, 2, 1}};
    // Both prefixes end in a slash, so a test appends just the name of the child it wants.
    static constexpr const char* kHammerPopup = "Out Of Moves Hammer Popup/Content/Panel/";
    static constexpr const char* kStatsPopup = "Game Over Popup/Content/Panel/";

    // A game must already be running when a test body starts, because the helpers overwrite the
    // board of that game and do not start one themselves.
    void SetUp() override {
        StartUpToTheMenu();
        Click("Main Menu/Content/New Game Button");
        StepUntil([&] { return State() == GameState::ReadyForInput; });
        StepFor(1.0);
    }

    // Follows the cell and block pointers without a check, so the cell must lie on the board and
    // hold a block.
    Kestrion::Tallyworks::Board::Cell::BoardBlock& Block(Cell cell) {
        return *Board().BoardData().CellAt(cell.first, cell.second)->Block;
    }
    // The popup becomes the current screen before it is ready for presses, hence the short extra
    // wait once it is reached.
    void ReachTheOffer() {
        ContinueWithoutMoves();
        StepUntil([&] { return Current() == &root->GameOver().outOfMovesUseHammer; });
        StepFor(0.3);
    }
    // Turns kNoMoves into a saved board, giving each cell its power and its own row and column,
    // then continues the game from it. Powers are exponents of two: 1 is a 2, 3 is an 8.
    void ContinueWithoutMoves() {
        Kestrion::Tallyworks::ScriptableObjects::BoardStatus status;
        auto& grid = status.Data.emplace();
        for (std::size_t row = 0; row < kNoMoves.size(); ++row) {
            auto& cells = grid.emplace_back();
            for (std::size_t column = 0; column < kNoMoves[row].size(); ++column) {
                cells.push_back(
                    {kNoMoves[row][column], static_cast<int>(row), static_cast<int>(column), false});
            }
        }
        // The board and its highest value must be in place before ContinueExistingGame, which
        // picks the game up from them.
        root->BoardData().SetValue(status);
        root->Board().currentMaxValue.SetValue(kHighestOfBoard);
        Board().ContinueExistingGame();
        // No frame is stepped before this check, so the game has to notice the lack of moves
        // inside the call itself.
        EXPECT_EQ(State(), GameState::GameOver);
    }
    Resource_SoftCurrency& Hammers() { return root->Currencies().hammers; }
    // Every cell's block is on screen in its cell, says so, and shows what the saved board
    // holds, and no other block is left on screen.
    void ExpectBoardInStep() {
        // Read once up front, so all cells are compared with the same saved state. Call this when
        // the board has settled, since every cell needs a block by then.
        const auto saved = SavedGrid();
        auto& board = Board().BoardData();
        // The loop below visits just the blocks that cells point to; this count catches one that
        // no cell owns any more. A board of 7 rows and 5 columns must give 35.
        EXPECT_EQ(engine.FindObjectsOfType<Kestrion::Tallyworks::Board::Cell::BoardBlock>().size(),
                  static_cast<std::size_t>(board.Rows() * board.Columns()));
        for (int row = 0; row < board.Rows(); ++row) {
            for (int column = 0; column < board.Columns(); ++column) {
                // Adds the cell to the message of any failure inside this pass, as the checks
                // themselves print bare numbers.
                SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(column));
                const auto& block = Block({row, column});
                EXPECT_TRUE(block.Owner().ActiveInHierarchy());
                EXPECT_EQ(block.Row(), row);
                EXPECT_EQ(block.Column(), column);
                EXPECT_EQ(block.PowerOfTwo(), saved[row][column].PowerOfTwo);
                const engine::Vector3 at = block.LocalPosition();
                const engine::Vector3 cell = board.CellPosition(row, column);
                // Half a unit allows for rounding at the end of a movement, but not for a block
                // that stopped on its way.
                EXPECT_NEAR(at.x, cell.x, 0.5f);
                EXPECT_NEAR(at.y, cell.y, 0.5f);
            }
        }
    }
};

TEST_F(OutOfMovesFlowTest, ABoardWithoutMovesOffersTheHammersOwned) {
    // Stops the test here if there are none, because the popup then shows a price in place of the
    // amount, as the next test expects.
    ASSERT_GT(Hammers().Balance(), 0) << "a first run starts with hammers";
    ReachTheOffer();
    EXPECT_TRUE(Shown(std::string(kHammerPopup) + "Hammer Amount"));
    EXPECT_FALSE(Shown(std::string(kHammerPopup) + "Hammer Cost"));
    EXPECT_EQ(Text(std::string(kHammerPopup) + "Hammer Amount"),
              "\u00D7 " + std::to_string(Hammers().Balance()));
}

TEST_F(OutOfMovesFlowTest, AHammerBoughtWithDiamondsRemovesABlockAndPlayGoesOn) {
    // Spends the whole balance, so the popup has to sell a hammer.
    ASSERT_TRUE(Hammers().TrySpend(Hammers().Balance(), "test"));
    // Read before the offer, so the difference at the end is the full charge: 100 diamonds would
    // have to become 80.
    const int diamonds = root->Progress().diamonds.Balance();
    ReachTheOffer();
    // The lowest tier of the hammer's table, which the bar has shown since the game opened.
    EXPECT_TRUE(Shown(std::string(kHammerPopup) + "Hammer Cost"));
    EXPECT_EQ(Text(std::string(kHammerPopup) + "Hammer Cost"), "\u25C6 20");
    EXPECT_EQ(Text("Game Canvas/Power Ups/Hammer Button/Cost/Text"), "\u25C6 20");

    Click(std::string(kHammerPopup) + "Use Hammer Button");
    StepUntil([&] { return Current() == &root->PowerUps().usePowerUp; });
    EXPECT_EQ(State(), GameState::UsingPowerUp);
    StepFor(0.3);
    // The block at (1,0) is an 8. With it gone, the 2 at (0,0) drops to row 1 and rests on the 2
    // at (2,0).
    Tap({1, 0});
    StepUntil([&] { return State() == GameState::ReadyForInput; }, 3.0);

    EXPECT_EQ(root->Progress().diamonds.Balance(), diamonds - 20) << "charged the price shown";
    // The bought hammer is used up by the same blow, so the balance ends at the zero it started
    // from.
    EXPECT_EQ(Hammers().Balance(), 0);
    EXPECT_NE(Current(), &root->PowerUps().usePowerUp);
    EXPECT_EQ(SavedGrid()[1][0].PowerOfTwo, 1) << "the 2 above fell into the hammered cell";
    EXPECT_EQ(SavedGrid()[2][0].PowerOfTwo, 1);

    StepFor(0.5);
    const int mergesBefore = root->Progress().stats.allTimeMergesCount.Value();
    Chain({{1, 0}, {2, 0}});
    // Waits for the counter and not for ReadyForInput, which already holds before the chain and
    // could end the wait too early. A chain of two blocks counts as one merge.
    StepUntil([&] { return root->Progress().stats.allTimeMergesCount.Value() == mergesBefore + 1; }, 2.0);
    StepFor(1.0);
    // The merged block stays where the chain ended, at (2,0), and its power rises from 1 to 2, a
    // 4.
    EXPECT_EQ(SavedGrid()[2][0].PowerOfTwo, 2) << "the two 2s merged";
}

TEST_F(OutOfMovesFlowTest, GivingUpRecordsThePeriodBestsWhichTheStatisticsShowThenANewGameStarts) {
    // Set before the board runs out of moves, so this is the score the finished game is recorded
    // with.
    root->Board().currentScore.SetValue(platform::ObscuredBigInteger(1234));
    ReachTheOffer();
    Click(std::string(kHammerPopup) + "Decline Button");
    StepUntil([&] { return Current() == &root->GameOver().outOfMovesAreYouSure; });
    StepFor(0.3);
    Click("Are You Sure Popup/Content/Panel/Give Up Button");
    StepUntil([&] { return Current() == &root->GameOver().gameOverStats; });
    StepFor(0.3);

    app::GameOverAssets& records = root->GameOver();
    // Each record is checked twice, as the live value and as the text in the save store, so one
    // that is updated but not written fails.
    for (BigIntegerVariable* best :
         {&records.bestDay, &records.bestWeek, &records.bestMonth, &records.bestYear}) {
        EXPECT_EQ(best->Value(), platform::BigInteger(1234)) << best->Key();
        EXPECT_EQ(root->SaveStore().GetString(best->Key()), "1234") << best->Key() << " is saved";
    }
    EXPECT_EQ(Text(std::string(kStatsPopup) + "Record best_today/Value"), records.bestDay.DisplayValue());
    EXPECT_EQ(Text(std::string(kStatsPopup) + "Score"), root->Board().currentScore.DisplayValue());

    Click(std::string(kStatsPopup) + "New Game Button");
    StepUntil([&] { return State() == GameState::ReadyForInput; });
    EXPECT_EQ(Current(), &root->Shell().game);
    // The first Value() gives the obscured number, the second the plain one inside it.
    EXPECT_EQ(root->Board().currentScore.Value().Value(), platform::BigInteger(0));
    EXPECT_TRUE(root->Board().gameInProgress.Value());
    // Keeps the powers alone, in the shape of kNoMoves, so the two boards can be compared
    // directly.
    Powers saved;
    for (const auto& row : SavedGrid()) {
        auto& powers = saved.emplace_back();
        for (const auto& cell : row) {
            powers.push_back(cell.PowerOfTwo);
        }
    }
    EXPECT_NE(saved, kNoMoves) << "a fresh board";
}

// With nothing to offer the sequence opens the statistics at once; the game still counts.
TEST_F(OutOfMovesFlowTest, TheStatisticsRecordTheGameWhenTheyOpenWithoutAnOffer) {
    root->Board().currentScore.SetValue(platform::ObscuredBigInteger(77));
    ContinueWithoutMoves();
    // Opens the statistics by hand, skipping the offer and the question after it, so the recording
    // must come from this screen opening and not from the Give Up button.
    root->GameOver().gameOverStats.Activate();
    StepFor(0.5);
    EXPECT_EQ(root->GameOver().bestDay.Value(), platform::BigInteger(77));
    EXPECT_EQ(root->GameOver().bestYear.Value(), platform::BigInteger(77));
}

TEST_F(OutOfMovesFlowTest, CancellingTheOverlayKeepsTheHammerAndTheBoard) {
    ContinueWith(kSnake);
    const int hammers = Hammers().Balance();
    Click("Game Canvas/Power Ups/Hammer Button");
    StepUntil([&] { return Current() == &root->PowerUps().usePowerUp; });
    EXPECT_EQ(Text("Use Power Up Overlay/Content/Panel/Title"), "Tap a block to smash it");
    StepFor(0.3);
    Click("Use Power Up Overlay/Content/Panel/Cancel Button");
    StepFor(0.5);
    EXPECT_EQ(Current(), &root->Shell().game);
    EXPECT_EQ(State(), GameState::ReadyForInput);
    EXPECT_EQ(Hammers().Balance(), hammers);
    // If the cancel left the hammer armed, this tap would remove the block at (0,0) and spend a
    // hammer.
    Tap({0, 0});
    StepFor(1.0);
    EXPECT_EQ(Hammers().Balance(), hammers) << "a tap after the cancel is no hammer blow";
    EXPECT_EQ(SavedGrid()[0][0].PowerOfTwo, kSnake[0][0]);
}

TEST_F(OutOfMovesFlowTest, ASwapFollowedAtOnceByAChainAcrossTheSwappedCellsKeepsBoardSaveAndScreenInStep) {
    ContinueWith(kSnake);
    StepFor(0.5);
    Click("Game Canvas/Power Ups/Swap Button");
    StepUntil([&] { return Current() == &root->PowerUps().usePowerUp; });
    StepFor(0.3);
    // The 8 at (2,0) and the 2 at (0,0) change places: the 2 lands next to the 2s of row 1.
    Tap({0, 0});
    Tap({2, 0});
    StepUntil([&] { return State() == GameState::ReadyForInput; }, 2.0);
    // The swap must already be done in the board's data, whatever the screen still shows; without
    // the 2 at (2,0) the chain below would not be one of equal blocks.
    ASSERT_EQ(Block({2, 0}).PowerOfTwo(), 1);
    // The two blocks are still turning: the chain starts on the one that just arrived.
    Chain({{2, 0}, {1, 0}, {1, 1}});
    StepFor(2.0);
    ASSERT_EQ(State(), GameState::ReadyForInput);
    ExpectBoardInStep();
    // The chain ends at (1,1), so the result is there. Three 2s add up to 6 and give an 8, power
    // 3, where a pair gives power 2.
    EXPECT_EQ(Block({1, 1}).PowerOfTwo(), 3) << "three 2s merged into an 8";
}

} // namespace
