#include "BoardControllerFixture.hpp"
#include "board/GuidedTutorialController.hpp"

#include <gmock/gmock.h>
#include <set>
#include <utility>

namespace {

using boardcontrollertest::BoardBlock;
using boardcontrollertest::BoardControllerFixture;
using boardcontrollertest::EventType;
using boardcontrollertest::Layout;
using Kestrion::Tallyworks::Tutorial::GuidedTutorialController;
using ::testing::IsEmpty;
using Cells = std::set<std::pair<int, int>>;

// A saved game of a layout, guided from its first move.
class GuidedTutorialTest : public BoardControllerFixture {
protected:
    void GuideOn(const Layout& layout) {
        guidedStatus.SetValue(true);
        ContinueWith(layout, 6);
        Guided().Init(*controller);
    }
    GuidedTutorialController& Guided() { return controller->GuidedTutorialController(); }
    Cells Lit() {
        Cells cells;
        for (const BoardBlock* block : Guided().LitBlocks()) {
            EXPECT_TRUE(block->GuidedTutorialPossibleChainValue());
            cells.insert({block->Row(), block->Column()});
        }
        return cells;
    }
    void Press(int row, int column) { blockEvents.Invoke(EventType::PointerDown, &At(row, column), {}); }
    void Enter(int row, int column) { blockEvents.Invoke(EventType::PointerEnter, &At(row, column), {}); }
    void Release(int row, int column) { blockEvents.Invoke(EventType::PointerUp, &At(row, column), {}); }
    // A merge and its move played out: refilled and open to input again.
    void MergeAndSettle(const std::vector<std::pair<int, int>>& cells, double seconds = 1.0) {
        Merge(cells);
        Advance(seconds);
    }
};

// Chains from the 2s of the top left: a 4 joins only once two 2s are linked, and an 8 only
// after a 4.
const Layout kClimb{{1, 1, 2}, {1, 2, 3}, {4, 4, 5}};

TEST_F(GuidedTutorialTest, TheBlocksThatCanExtendTheChainAreLitAndTheRestDimmed) {
    GuideOn(kClimb);
    EXPECT_TRUE(guidedInProgress.Value());

    Press(0, 0);
    EXPECT_EQ(Lit(), (Cells{{0, 1}, {1, 0}})) << "a lone first block: its equals only";
    EXPECT_EQ(guidedChainLength.Value(), 1);

    Enter(0, 1);
    EXPECT_EQ(Lit(), (Cells{{0, 0}, {1, 0}, {0, 2}, {1, 1}})) << "equals and the next power up";
    EXPECT_FALSE(At(1, 2).GuidedTutorialPossibleChainValue());

    Enter(1, 1);
    EXPECT_EQ(Lit(), (Cells{{0, 2}, {1, 2}}));
    EXPECT_EQ(guidedChainLength.Value(), 3);
    EXPECT_FALSE(At(1, 0).GuidedTutorialPossibleChainValue()) << "lit blocks of a shorter chain go out";

    Enter(0, 1); // back a step
    EXPECT_EQ(Lit(), (Cells{{0, 0}, {1, 0}, {0, 2}, {1, 1}}));
    EXPECT_EQ(guidedChainLength.Value(), 2);

    backgroundEvents.Invoke(EventType::PointerDown, std::nullopt);
    EXPECT_THAT(Guided().LitBlocks(), IsEmpty());
    EXPECT_EQ(guidedChainLength.Value(), 0);
    EXPECT_FALSE(warningPanel->Status());
}

// A 32 alone in a corner; the 2s of the top row are the smallest pair the middle column offers.
const Layout kLoneBlock{{5, 1, 1}, {3, 2, 2}, {4, 3, 6}};

TEST_F(GuidedTutorialTest, ALoneBlockWarnsAndLettingGoOfItSuggestsAStartPair) {
    GuideOn(kLoneBlock);

    Press(0, 0);
    EXPECT_TRUE(warningPanel->Status());
    EXPECT_EQ(warningText->Text(), GuidedTutorialController::kChainMinLengthKey);
    EXPECT_THAT(Guided().LitBlocks(), IsEmpty());

    bool toldAtOnce = false;
    guidedChainLength.Subscribe([&toldAtOnce] { toldAtOnce = true; });
    Release(0, 0);
    EXPECT_TRUE(toldAtOnce) << "the board dims in the frame of the release";
    EXPECT_FALSE(warningPanel->Status()) << "the warning goes as the finger lifts";
    EXPECT_EQ(Lit(), (Cells{{0, 1}, {0, 2}})) << "the lowest candidate and its first equal neighbour";
    EXPECT_EQ(guidedChainLength.Value(), 1) << "the rest of the board dims round the pair";

    Press(0, 1);
    EXPECT_EQ(Lit(), (Cells{{0, 2}})) << "starting the suggested chain lights as any other";
}

// Two pairs of 2s and a pair of 8s. Every new block is a 2.
const Layout kPairs{{1, 1, 3}, {1, 1, 3}, {4, 5, 6}};

TEST_F(GuidedTutorialTest, AfterTheLimitOfChainsStartedOnTwoAHigherPairIsSuggestedLater) {
    guidedChains.SetValue(10);
    GuideOn(kPairs);
    MergeAndSettle({{0, 0}, {0, 1}});
    Merge({{1, 0}, {1, 1}}); // the second in a row: two 4s now stand in the middle column
    Advance(1.2);
    EXPECT_THAT(Guided().LitBlocks(), IsEmpty());
    EXPECT_FALSE(warningPanel->Status());

    Advance(0.1);
    EXPECT_EQ(Lit(), (Cells{{0, 1}, {1, 1}})) << "the lowest pair of 4 or more, not the 2s";
    EXPECT_TRUE(warningPanel->Status());
    EXPECT_EQ(warningText->Text(), GuidedTutorialController::kStartFromAnyNumberKey);
}

TEST_F(GuidedTutorialTest, AChainStartedOnAHigherBlockStopsTheCountForGood) {
    guidedChains.SetValue(10);
    GuideOn(kPairs);
    MergeAndSettle({{0, 2}, {1, 2}}); // the 8s
    MergeAndSettle({{0, 0}, {0, 1}});
    MergeAndSettle({{1, 0}, {1, 1}}, 2.0);
    EXPECT_THAT(Guided().LitBlocks(), IsEmpty());
    EXPECT_FALSE(warningPanel->Status());
}

TEST_F(GuidedTutorialTest, TheGuidanceEndsAfterItsMergesAndCancelsAWaitingSuggestion) {
    GuideOn(kPairs);
    MergeAndSettle({{0, 0}, {0, 1}});
    MergeAndSettle({{1, 0}, {1, 1}}, 0.6); // the limit: a suggestion is due 1.25 s later
    Merge({{0, 0}, {1, 0}});               // the third merge ends it first
    EXPECT_FALSE(Guided().Running());
    EXPECT_FALSE(guidedInProgress.Value());

    Advance(1.5);
    EXPECT_THAT(Guided().LitBlocks(), IsEmpty());
    EXPECT_FALSE(warningPanel->Status()) << "no hint on a board no longer guided";
    EXPECT_EQ(guidedChainLength.Value(), 0);
    Press(1, 1);
    EXPECT_THAT(Guided().LitBlocks(), IsEmpty());
    EXPECT_EQ(guidedChainLength.Value(), 0);
}

TEST_F(GuidedTutorialTest, SwitchedOffItGuidesNothing) {
    ContinueWith(kClimb, 6);
    Guided().Init(*controller);

    EXPECT_FALSE(guidedInProgress.Value());
    EXPECT_FALSE(Guided().Running());
    Press(0, 0);
    EXPECT_THAT(Guided().LitBlocks(), IsEmpty());
    EXPECT_EQ(guidedChainLength.Value(), 0);
}

TEST_F(GuidedTutorialTest, TheFirstRealGameAfterTheScriptIsGuided) {
    guidedStatus.SetValue(true);
    controller->TutorialStartNewGame();
    EXPECT_TRUE(Guided().Running());
    EXPECT_TRUE(guidedInProgress.Value());
}

} // namespace
