/*
 * Plays the hammer and the swap through on a 3 by 3 board, from the request over the tapped blocks
 * to the changed grid. The request puts the controller in UsingPowerUp, the last needed tap pays,
 * the board changes about 0.6 seconds later and the state moves on after that. The tests step time
 * to either side of these moments and read both the running board and the saved one. An effects
 * component on the hammer moves payment to the end of its animation, and ResumeGame ends a use
 * early.
 */
#include "BoardControllerFixture.hpp"
#include "board/powerup/AbstractPowerUpEffects.hpp"
#include "board/powerup/HammerPowerUp.hpp"
#include "board/powerup/HammerPowerUpEffects.hpp"
#include "board/powerup/PowerUpBoardOperations.hpp"
#include "board/powerup/PowerUpsVariable.hpp"
#include "board/powerup/SwapBlocksPowerUp.hpp"
#include "board/powerup/SwapPowerUpEffects.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace boardcontrollertest {
namespace {

using Kestrion::Tallyworks::Board::PowerUp::AbstractPowerUpEffects;
using Kestrion::Tallyworks::Board::PowerUp::HammerPowerUp;
using Kestrion::Tallyworks::Board::PowerUp::HammerPowerUpEffects;
using Kestrion::Tallyworks::Board::PowerUp::PowerUpBoardOperations;
using Kestrion::Tallyworks::Board::PowerUp::PowerUpsVariable;
using Kestrion::Tallyworks::Board::PowerUp::PowerUpType;
using Kestrion::Tallyworks::Board::PowerUp::SwapBlocksPowerUp;
using Kestrion::Tallyworks::Board::PowerUp::SwapPowerUpEffects;
using ::testing::ElementsAre;

// Every cell has an equal neighbour somewhere, so the board stays playable.
const Layout kPlayable = {{1, 1, 2}, {3, 4, 5}, {6, 7, 8}};

// The board controller with a hammer and a swap on offer, a game in progress and the
// board waiting for input.
class PowerUpsTest : public BoardControllerFixture {
protected:
    // Each power-up first gets its diamonds and price, then the controller learns of both through
    // powerUps before the game is continued. hammerStatuses is emptied last, so a test finds in it
    // just what its own steps raised.
    void SetUp() override {
        BoardControllerFixture::SetUp();
        hammers.SetHardCurrency(&diamonds);
        hammers.SetCost(&price);
        swaps.SetHardCurrency(&diamonds);
        swaps.SetCost(&price);
        hammerStatus.Subscribe([this](bool value) { hammerStatuses.push_back(value); });
        powerUps._data = {{PowerUpType::Hammer, &hammer}, {PowerUpType::SwapBlocks, &swap}};
        controller->PowerUpsController().SetWiring({.powerUps = &powerUps});
        ContinueWith(kPlayable, 8);
        hammerStatuses.clear();
    }

    // Reads the stored board, where Runtime reads the one in play; comparing the two shows whether
    // a change was saved.
    int Saved(int row, int column) const {
        return (*saved.Value()->Data)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]
            .PowerOfTwo;
    }
    int Runtime(int row, int column) const { return controller->BoardData().GetValueAtPosition(row, column); }
    void Tap(int row, int column) const { At(row, column).OnClick(); }

    Resource_HardCurrency diamonds{"diamonds", 0, "DIAMONDS", false};
    IntVariable price{"power_up_price", 20};
    Resource_SoftCurrency hammers{"hammers", 1, "HAMMERS", false};
    Resource_SoftCurrency swaps{"swaps", 1, "SWAPS", false};
    BoolEvent hammerStatus;
    BoolEvent swapStatus;
    std::vector<bool> hammerStatuses;
    HammerPowerUp hammer{&hammers, &hammerStatus};
    SwapBlocksPowerUp swap{&swaps, &swapStatus};
    PowerUpsVariable powerUps;
};

TEST_F(PowerUpsTest, TheHammerRemovesOneBlockRefillsItsColumnAndSpendsOnce) {
    int raceCounts = 0;
    raceDecorationEvent.Subscribe([&raceCounts](engine::Vector2) { ++raceCounts; });
    controller->SetEpicRacesDecorationStatus(1, 1, true);
    ASSERT_TRUE(hammer.CanBeUsed());

    controller->OnPlayerUsePowerUp(PowerUpType::Hammer);
    EXPECT_EQ(controller->GameState(), GameState::UsingPowerUp);
    EXPECT_EQ(controller->PowerUpsController().SelectedPowerUp(), &hammer);
    EXPECT_EQ(controller->PowerUpsController().SelectedPowerUpLocalizationKey(), "HAMMERS");
    EXPECT_FALSE(hammer.CanBeUsed());

    Tap(1, 1);
    EXPECT_EQ(hammers.Balance(), 0) << "paid as soon as the block is chosen";
    Advance(0.5);
    EXPECT_EQ(Runtime(1, 1), 4) << "the block waits for the screen to close";
    EXPECT_EQ(raceCounts, 0);

    // At 0.65 seconds after the tap the block is gone and the saved board already holds the gap,
    // before the refill.
    Advance(0.15);
    EXPECT_EQ(Runtime(1, 1), 0);
    EXPECT_EQ(Saved(1, 1), 0) << "saved at once";
    EXPECT_EQ(raceCounts, 1) << "the race counts the decorated block";
    EXPECT_EQ(controller->GameState(), GameState::UsingPowerUp);

    // By 1.1 seconds column 1 has gone from 1, 4, 7 to 1, 1, 7 from the top: the old 1 falls a row
    // and a new 1 takes its place.
    Advance(0.45);
    EXPECT_EQ(Runtime(0, 1), 1) << "a new block enters the column from the top";
    EXPECT_EQ(Runtime(1, 1), 1) << "the block above falls into the gap";
    EXPECT_EQ(Runtime(2, 1), 7);
    EXPECT_EQ(Saved(1, 1), 1);
    EXPECT_EQ(Saved(0, 1), 1);
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
    EXPECT_EQ(hammers.Balance(), 0) << "spent exactly once";
    EXPECT_TRUE(hammer.CanBeUsed());
    EXPECT_EQ(hammerStatuses, (std::vector<bool>{false, true}));
}

TEST_F(PowerUpsTest, AHammerBoughtFromDiamondsIsSpentAtOnce) {
    hammers.SetValue(platform::ObscuredInt(0));
    // 25 diamonds pay one hammer at 20 and leave 5. Column 2 reads 2, 5, 8 from the top, so
    // removing the 8 brings the 5 down to the last row.
    diamonds.SetValue(platform::ObscuredInt(25));

    controller->OnPlayerUsePowerUp(PowerUpType::Hammer);
    Tap(2, 2);
    Advance(1.2);

    EXPECT_EQ(hammers.Balance(), 0);
    EXPECT_EQ(diamonds.Balance(), 5);
    EXPECT_EQ(Runtime(2, 2), 5) << "the column fell by one";
}

// The saved board changes together with the one in play, between 0.55 and 0.65 seconds after the
// second tap. The cells on screen follow later: At(0, 0) is checked for its new place and value
// only at 1.5 seconds.
TEST_F(PowerUpsTest, TheSwapExchangesTwoFarBlocksInTheGridAndTheSavedBoard) {
    controller->OnPlayerUsePowerUp(PowerUpType::SwapBlocks);
    Tap(0, 0);
    Tap(2, 2);
    EXPECT_EQ(swaps.Balance(), 0);
    Advance(0.55);
    EXPECT_EQ(Runtime(0, 0), 1);

    Advance(0.1);
    EXPECT_EQ(Runtime(0, 0), 8);
    EXPECT_EQ(Runtime(2, 2), 1);
    EXPECT_EQ(Saved(0, 0), 8);
    EXPECT_EQ(Saved(2, 2), 1);
    EXPECT_EQ(controller->GameState(), GameState::UsingPowerUp);

    // The swap took the only pair of equal neighbours away.
    Advance(0.3);
    EXPECT_EQ(controller->GameState(), GameState::GameOver);
    Advance(0.55);
    EXPECT_EQ(At(0, 0).Row(), 0) << "the blocks take their new places when they land";
    EXPECT_EQ(At(0, 0).PowerOfTwo(), 8);
    EXPECT_EQ(swaps.Balance(), 0);
    EXPECT_EQ(gameOver->shown, 1);
}

TEST_F(PowerUpsTest, TappingTheSameBlockTwiceUndoesTheChoice) {
    controller->OnPlayerUsePowerUp(PowerUpType::SwapBlocks);
    Tap(1, 1);
    Tap(1, 1);
    // The second tap takes the cell out again, so the count is back to 0 and the next two taps
    // form a fresh pair.
    EXPECT_EQ(swap.SelectedBlocksCount(), 0);
    Tap(0, 0);
    Tap(0, 1);
    Advance(1.0);
    EXPECT_EQ(Runtime(0, 0), 1);
    EXPECT_EQ(Runtime(0, 1), 1);
    // Both cells hold 1, so the values cannot show that a swap took place; the spent unit does.
    EXPECT_EQ(swaps.Balance(), 0) << "the equal pair is swapped and paid for";
}

TEST_F(PowerUpsTest, ARequestOutsideReadyForInputOrGameOverChangesNothing) {
    // UsingPowerUp is among the refused states, so a second request cannot start over a use in
    // progress.
    for (GameState state : {GameState::ProcessMove, GameState::ShowingPopups, GameState::UsingPowerUp,
                            GameState::ShowingAdBreakPopup, GameState::InputDisabled}) {
        controller->SetGameState(state);
        EXPECT_FALSE(hammer.CanBeUsed()) << static_cast<int>(state);
        controller->OnPlayerUsePowerUp(PowerUpType::Hammer);
        EXPECT_EQ(controller->GameState(), state);
        EXPECT_EQ(controller->PowerUpsController().SelectedPowerUp(), nullptr);
    }
    controller->SetGameState(GameState::GameOver);
    controller->OnPlayerUsePowerUp(PowerUpType::Hammer);
    EXPECT_EQ(controller->GameState(), GameState::UsingPowerUp);
}

// The controller goes by its own state: setting the shared variable to ReadyForInput while the
// controller is in ProcessMove opens nothing.
TEST_F(PowerUpsTest, TheSharedStateAloneDoesNotOpenThePowerUps) {
    controller->SetGameState(GameState::ProcessMove);
    gameStateVariable.SetValue(static_cast<int>(GameState::ReadyForInput));
    controller->OnPlayerUsePowerUp(PowerUpType::SwapBlocks);
    EXPECT_EQ(controller->GameState(), GameState::ProcessMove);
}

TEST_F(PowerUpsTest, WithoutOwnedUnitsOrDiamondsTheUseIsRefusedAndTheBoardStays) {
    hammers.SetValue(platform::ObscuredInt(0));
    // One diamond short of the price of 20.
    diamonds.SetValue(platform::ObscuredInt(19));
    log.TakeLines();

    controller->OnPlayerUsePowerUp(PowerUpType::Hammer);
    Tap(1, 1);
    EXPECT_TRUE(Logged("Not enough soft currency to consume"));
    // A refused tap leaves the screen open, so a further tap is tried and has no effect either;
    // the wait then shows that no delayed removal follows.
    Tap(2, 2);
    Advance(1.5);

    EXPECT_EQ(Runtime(1, 1), 4);
    EXPECT_EQ(Runtime(2, 2), 8);
    EXPECT_EQ(diamonds.Balance(), 19);
    EXPECT_EQ(controller->GameState(), GameState::UsingPowerUp) << "until the screen is cancelled";

    controller->ResumeGame(false);
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
}

TEST_F(PowerUpsTest, CancellingTheScreenRestoresTheStateAndTheSelection) {
    controller->OnPlayerUsePowerUp(PowerUpType::SwapBlocks);
    Tap(0, 0);
    controller->ResumeGame(false);

    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
    EXPECT_EQ(swap.SelectedBlocksCount(), 0);
    EXPECT_TRUE(swap.SelectedBlocks().empty());
    EXPECT_EQ(swaps.Balance(), 1);
    EXPECT_TRUE(swap.CanBeUsed());
}

// The unit is paid at the second tap and the cancel comes 0.3 seconds later, before the swap would
// act at about 0.6. The unit returns, and the further second shows that the pending swap is
// dropped and not merely late.
TEST_F(PowerUpsTest, CancellingAPaidUseBeforeItActsGivesTheUnitBack) {
    controller->OnPlayerUsePowerUp(PowerUpType::SwapBlocks);
    Tap(0, 0);
    Tap(2, 2);
    ASSERT_EQ(swaps.Balance(), 0);
    Advance(0.3);
    controller->ResumeGame(false);
    Advance(1.0);

    EXPECT_EQ(swaps.Balance(), 1);
    EXPECT_EQ(Runtime(0, 0), 1);
    EXPECT_EQ(Runtime(2, 2), 8);
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
}

// The message is logged and the controller stays in UsingPowerUp with nothing to resolve, so
// ResumeGame is what leads back.
TEST_F(PowerUpsTest, AKindMissingFromTheOfferKeepsThePowerUpStateUntilTheCancel) {
    log.TakeLines();
    controller->OnPlayerUsePowerUp(PowerUpType::ColorHammer);
    EXPECT_TRUE(Logged("Could not find a power up of type ColorHammer"));
    EXPECT_EQ(controller->GameState(), GameState::UsingPowerUp);
    controller->ResumeGame(false);
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
}

// ---- The animations of the power-up screen ----

class PowerUpEffectsTest : public PowerUpsTest {
protected:
    SimpleEvent started;
    SimpleEvent finished;
    SimpleEvent firstCell;
    SimpleEvent secondCell;
    std::vector<std::string> seen;

    // The callback owns its name, and names join seen in the order in which the events are raised.
    void Record(SimpleEvent& event, std::string name) {
        event.Subscribe([this, name = std::move(name)] { seen.push_back(name); });
    }
};

// With powerUpEffects set, the hammer waits for OnAnimationFinish and not for a time: 1.5 seconds
// pass with the unit unpaid and the block in place. The call then pays, and the column is refilled
// within the next 1.1 seconds.
TEST_F(PowerUpEffectsTest, TheHammerPaysOnlyWhenItsBlowEnds) {
    Record(started, "start");
    Record(finished, "finish");
    auto& effects = scene().CreateObject("Hammer").AddComponent<HammerPowerUpEffects>(
        AbstractPowerUpEffects::Events{&started, &finished}, nullptr);
    hammer.powerUpEffects = &effects;

    controller->OnPlayerUsePowerUp(PowerUpType::Hammer);
    Tap(1, 1);
    Advance(1.5);
    EXPECT_EQ(hammers.Balance(), 1);
    EXPECT_EQ(Runtime(1, 1), 4);

    effects.OnAnimationFinish();
    EXPECT_EQ(hammers.Balance(), 0);
    Advance(1.1);
    EXPECT_EQ(Runtime(2, 1), 7);
    EXPECT_EQ(Runtime(0, 1), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "finish"}));
}

// The end of an animation can arrive after its use was cancelled; it must then neither pay nor
// remove the block.
TEST_F(PowerUpEffectsTest, ABlowEndingAfterTheCancelSpendsNothing) {
    auto& effects = scene().CreateObject("Hammer").AddComponent<HammerPowerUpEffects>(
        AbstractPowerUpEffects::Events{}, nullptr);
    hammer.powerUpEffects = &effects;

    controller->OnPlayerUsePowerUp(PowerUpType::Hammer);
    Tap(1, 1);
    controller->ResumeGame(false);
    effects.OnAnimationFinish();
    Advance(1.5);

    EXPECT_EQ(hammers.Balance(), 1);
    EXPECT_EQ(Runtime(1, 1), 4);
}

TEST_F(PowerUpEffectsTest, TheSwapMarksEachChosenCellAndAnimatesWhenItActs) {
    Record(started, "start");
    Record(finished, "finish");
    Record(firstCell, "first");
    Record(secondCell, "second");
    auto& effects = scene().CreateObject("Swap").AddComponent<SwapPowerUpEffects>(
        AbstractPowerUpEffects::Events{&started, &finished}, &firstCell, &secondCell);
    swap.powerUpEffects = &effects;

    controller->OnPlayerUsePowerUp(PowerUpType::SwapBlocks);
    Tap(0, 0);
    Tap(0, 0);
    Tap(0, 0);
    Tap(2, 2);
    Tap(1, 1); // while resolving: only reports the current count again
    // The first tap raises first, the second undoes the choice and raises nothing, and the third
    // raises first again. The tap on the other cell makes the count 2, so second follows, and the
    // late tap repeats it.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "first", "second", "second"}));
    seen.clear();

    Advance(0.65);
    // When the swap acts, finish comes before start, and that order is part of the check. The 4 in
    // the middle shows that the late tap was not taken into the swap.
    EXPECT_EQ(seen, (std::vector<std::string>{"finish", "start"}));
    EXPECT_EQ(Runtime(0, 0), 8);
    EXPECT_EQ(Runtime(1, 1), 4);
}

// ---- The board operations ----

TEST_F(PowerUpsTest, ASwapOfOtherThanTwoCellsChangesNothing) {
    log.TakeLines();
    int completions = 0;
    // One cell is passed where two are needed; the board stays as it was and the completion is not
    // called, so a caller cannot wait for it after such a request.
    PowerUpBoardOperations::SwapCellsAndProcessBoardData(*controller, {{1, 0, 0, false}},
                                                         [&completions] { ++completions; });
    Advance(1.0);
    EXPECT_TRUE(Logged("Required number of blocks to swap is 2!"));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Saved(0, 0), 1);
}

// Column 0 loses 1 and 3 from 1, 3, 6 and gets two new 1s above the 6; column 2 loses 5 from 2, 5,
// 8, so the 2 falls a row under a new 1. Blocks from two columns still give one completion.
TEST_F(PowerUpsTest, RemovingSeveralBlocksRefillsOnceAndCompletesOnce) {
    int completions = 0;
    PowerUpBoardOperations::DestroyBlocksAndProcessBoard(*controller, {&At(0, 0), &At(1, 0), &At(1, 2)},
                                                         [&completions] { ++completions; });
    Advance(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_THAT((std::vector<int>{Runtime(0, 0), Runtime(1, 0), Runtime(2, 0)}), ElementsAre(1, 1, 6));
    EXPECT_THAT((std::vector<int>{Runtime(0, 2), Runtime(1, 2), Runtime(2, 2)}), ElementsAre(1, 2, 8));
}

} // namespace
} // namespace boardcontrollertest
