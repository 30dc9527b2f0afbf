/*
 * Drives one BoardBlock on its own and checks how it reacts to shared variables, to direct calls
 * and to being reused. The fixture keeps the canvas groups, the overlay and the variables that it
 * hands to the block, so a test writes a variable, steps frames and reads the effect from either
 * side. Variable writes are followed by a step before their effect is checked, while fades and the
 * crown need several frames. The last test leaves the block aside and checks how background
 * pointer events are relayed.
 */
#include "BoardFixture.hpp"
#include "board/cell/BackgroundEventTriggerController.hpp"
#include "board/cell/BackgroundPointerEvents.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <gtest/gtest.h>

namespace {

using Kestrion::Tallyworks::Board::Cell::EventType;

// A block made from a template with input groups and the shared variables.
class BoardBlockTest : public BoardFixture {
protected:
    // The base fixture goes first, because the scene and the controller used here come from it.
    // The template is filled before the block is added, since the component takes it as its
    // constructor argument.
    void SetUp() override {
        BoardFixture::SetUp();
        engine::SceneObject& object = scene().CreateObject("Block");
        parts.eventTriggerCanvasGroup =
            &object.CreateChild("Trigger").AddComponent<engine::ui::CanvasGroup>();
        parts.buttonCanvasGroup = &object.CreateChild("Button").AddComponent<engine::ui::CanvasGroup>();
        parts.gameStateVariable = &gameState;
        parts.currentMaxValueVariable = &currentMax;
        overlay = &object.CreateChild("Overlay", false);
        overlayGroup = &overlay->AddComponent<engine::ui::CanvasGroup>();
        parts.overlay = overlay;
        parts.guidedTutorialInProgress = &guided;
        parts.guidedTutorialChainLength = &guidedChainLength;
        block = &object.AddComponent<BoardBlock>(parts);
        block->SetReferences(&controller->PoolsController(), nullptr, nullptr, {});
        block->Init({0, 0}, {90, 90}, nullptr, nullptr);
    }
    bool TakesChain() const { return parts.eventTriggerCanvasGroup->Interactable(); }
    bool TakesTaps() const { return parts.buttonCanvasGroup->Interactable(); }

    // The template holds pointers to these four variables, so a SetValue in a test reaches the
    // block without any call on it.
    IntVariable gameState{"game_state", 0};
    Obscured_IntVariable currentMax{"current_max", platform::ObscuredInt(0)};
    BoolVariable guided{"guided", false};
    IntVariable guidedChainLength{"guided_chain_length", 0};
    engine::SceneObject* overlay = nullptr;
    engine::ui::CanvasGroup* overlayGroup = nullptr;
    BoardBlock::Template parts;
    BoardBlock* block = nullptr;
};

TEST_F(BoardBlockTest, InputFollowsTheGameStateOneFrameAfterTheWrite) {
    struct Case {
        int state;
        bool chain;
        bool taps;
    };
    // The order of the rows matters: state 3 comes right after state 1, so chain input has to go
    // from on to off.
    for (const Case c : {Case{1, true, false},
                         {3, false, true},
                         {2, false, false},
                         {4, false, false},
                         {5, false, false},
                         {8, false, false},
                         {0, false, false}}) {
        // Kept from before the write to show that the block does not react at once. For state 3 it
        // is true, left by state 1, and must stay true until the step.
        const bool chainBefore = TakesChain();
        gameState.SetValue(c.state);
        EXPECT_EQ(TakesChain(), chainBefore) << "state " << c.state << " before the frame";
        Step();
        EXPECT_EQ(TakesChain(), c.chain) << "state " << c.state;
        EXPECT_EQ(TakesTaps(), c.taps) << "state " << c.state;
        EXPECT_EQ(parts.eventTriggerCanvasGroup->BlocksRaycasts(), c.chain) << "state " << c.state;
    }
}

// The guided game dims a block while a chain is drawn, unless the block is in the chain or
// lit as a way to extend it.
TEST_F(BoardBlockTest, TheGuidedDimmingFollowsTheChainRules) {
    struct Case {
        bool guided;
        int chainLength;
        bool inChain;
        bool lit;
        bool dimmed;
    };
    // The first row meets every condition for dimming. Each later row changes just one of them:
    // the guided flag, the chain length, membership of the chain, or being lit.
    for (const Case c : {Case{true, 2, false, false, true},
                         {false, 2, false, false, false},
                         {true, 0, false, false, false},
                         {true, 2, true, false, false},
                         {true, 2, false, true, false}}) {
        guided.SetValue(c.guided);
        guidedChainLength.SetValue(c.chainLength);
        Step();
        // All rows share one block, so each sets the selection explicitly. Without the deselect,
        // the last row would still be in the chain from the row before, and its lit flag would
        // prove nothing.
        c.inChain ? block->OnSelect() : block->OnDeselect();
        block->SetGuidedTutorialPossibleChainValue(c.lit);
        EXPECT_EQ(block->OverlayShown(), c.dimmed)
            << c.guided << " " << c.chainLength << " " << c.inChain << " " << c.lit;
    }
}

TEST_F(BoardBlockTest, TheDimmingFadesInAndOutAndAReusedBlockStartsClear) {
    guided.SetValue(true);
    guidedChainLength.SetValue(1);
    Step();
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_LT(overlayGroup->Alpha(), 0.5f) << "fading in, not jumping";
    StepFrames(10);
    EXPECT_FLOAT_EQ(overlayGroup->Alpha(), 1.0f);

    // Lighting the block starts the fade out. The overlay object stays active while its alpha
    // falls and is switched off only once the fade has ended.
    block->SetGuidedTutorialPossibleChainValue(true);
    StepFrames(3);
    EXPECT_TRUE(overlay->ActiveSelf()) << "still fading out";
    EXPECT_GT(overlayGroup->Alpha(), 0.0f);
    StepFrames(10);
    EXPECT_FALSE(overlay->ActiveSelf());

    block->Init({0, 0}, {90, 90}, nullptr, nullptr);
    EXPECT_FALSE(block->GuidedTutorialPossibleChainValue());
    // The guided flag and the chain length of 1 are still set from the start of the test, so an
    // unlit block has to be dimmed again.
    block->SetGuidedTutorialPossibleChainValue(false);
    EXPECT_TRUE(block->OverlayShown()) << "a reused block dims like the others";
}

TEST_F(BoardBlockTest, TheCrownShowsHalfASecondAfterTheBlockBecomesTheHighest) {
    currentMax.SetValue(platform::ObscuredInt(10));
    Step();
    block->UpdateDetails(10, 0, 0);
    StepFrames(29); // 0.48 s
    EXPECT_FALSE(block->HasHighestValue());
    // At 60 frames a second this makes 31 frames, about 0.52 s, so the two checks lie on either
    // side of the half second.
    StepFrames(2);
    EXPECT_TRUE(block->HasHighestValue());

    currentMax.SetValue(platform::ObscuredInt(11));
    // Losing the crown has no such delay: one frame after the maximum rises to 11, the block with
    // 10 no longer has it.
    Step();
    EXPECT_FALSE(block->HasHighestValue());
}

TEST_F(BoardBlockTest, ACrownStillWaitingIsDroppedWhenAHigherBlockIsMade) {
    currentMax.SetValue(platform::ObscuredInt(10));
    Step();
    block->UpdateDetails(10, 0, 0);
    // About 0.17 s, well inside the half-second wait, so the crown is still pending when the
    // maximum rises.
    StepFrames(10);
    currentMax.SetValue(platform::ObscuredInt(11));
    StepFrames(60);
    EXPECT_FALSE(block->HasHighestValue());
}

TEST_F(BoardBlockTest, BelowTheThresholdTheCrownNeverShows) {
    // The block equals the maximum here too, so only the size of the value can hold the crown
    // back; 10 is enough in the tests above, 8 is not.
    currentMax.SetValue(platform::ObscuredInt(8));
    Step();
    block->UpdateDetails(8, 0, 0);
    StepFrames(60);
    EXPECT_FALSE(block->HasHighestValue());
}

TEST_F(BoardBlockTest, AReusedBlockCarriesNothingOfItsFormerLife) {
    currentMax.SetValue(platform::ObscuredInt(10));
    Step();
    block->UpdateDetails(10, 0, 0);
    block->SetHasEpicRaceDecoration(true);
    bool updated = false;
    // Leaves a value change to 12 and its callback pending, along with the crown's wait, when the
    // block is repooled.
    block->ExplodeAndUpdateValue(0, 12, [&] { updated = true; });
    block->OnRemoveValueFromTheBoard();
    block->Repool();
    EXPECT_FALSE(block->HasEpicRaceDecoration());

    block->Init({0, 0}, {90, 90}, nullptr, nullptr);
    EXPECT_FALSE(block->HasEpicRaceDecoration());
    // Long enough for the crown's wait to run out. The pending change must not land either, so the
    // power stays 10, and although that still equals the maximum, no crown appears.
    StepFrames(60);
    EXPECT_FALSE(updated);
    EXPECT_FALSE(block->HasHighestValue());
    EXPECT_EQ(block->PowerOfTwo(), 10);
    EXPECT_EQ(block->Alpha(), 1.0f);
}

TEST_F(BoardBlockTest, BackgroundCallbacksWithoutPointerDataCarryNoPosition) {
    Kestrion::Tallyworks::Scripts::Events::BackgroundPointerEvents events;
    auto& relay =
        scene()
            .CreateObject("Background")
            .AddComponent<Kestrion::Tallyworks::Board::Cell::BackgroundEventTriggerController>(events);
    std::vector<std::optional<engine::Vector2>> positions;
    events.Subscribe(
        [&](EventType, std::optional<engine::Vector2> position) { positions.push_back(position); });
    engine::ui::PointerEventData data;
    data.position = {12, 34};
    relay.OnDrag(data);
    // With no pointer data the event still reaches the subscriber, but with an empty position
    // instead of a made-up one such as zero.
    relay.Raise(EventType::PointerUp, nullptr);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0], (engine::Vector2{12, 34}));
    EXPECT_FALSE(positions[1].has_value());
}

} // namespace
