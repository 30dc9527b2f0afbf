/*
 * Checks the chain logic of GameLogicController from two sides: the static merge calculation on
 * plain vectors, and a live controller driven by simulated pointer events. ChainFixture lays a
 * grid of RecordingBlocks, sends presses, enters and releases through the two event objects, and
 * gathers block calls, controller callbacks and signals in one shared log. Tests compare that log
 * as an ordered list, so they pin the order across blocks and listeners as well as the content.
 * Lay has to run before a block is pressed or entered, because blocks are looked up by row and
 * column.
 */
#include "board/GameLogicController.hpp"

#include "board/cell/BackgroundPointerEvents.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/cell/BoardBlockPointerEvents.hpp"
#include "engine/SceneObject.hpp"
#include "support/EngineFixture.hpp"
#include "tutorial/TutorialController.hpp"

#include <array>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Kestrion::Tallyworks::Board::GameLogicController;
using Kestrion::Tallyworks::Board::Cell::BoardBlock;
using Kestrion::Tallyworks::Board::Cell::EventType;
using ::testing::ElementsAre;

// Both fields hold exponents of two, not tile values: a power of 3 stands for 8. A merged value of
// -1 means the chain is too short to merge.
struct MergeCase {
    std::vector<int> powers;
    int merged;
};

TEST(MergedValueTest, FollowsTheMergeTable) {
    // Eight 2s sum to exactly 16 and give 4, while nine sum to 18 and spill over to 5, so those
    // two rows sit on either side of a boundary. An exact sum must not be rounded up further.
    const std::vector<MergeCase> cases{
        {{}, -1},
        {{1}, -1},
        {{1, 1}, 2},          // 2, 2 -> 4
        {{1, 1, 1}, 3},       // three 2s -> 8
        {{1, 1, 1, 1}, 3},    // four 2s -> 8
        {{1, 1, 1, 1, 1}, 4}, // five 2s -> 16
        {std::vector<int>(8, 1), 4},
        {std::vector<int>(9, 1), 5},
        {{1, 1, 2}, 3},       // 2, 2, 4 -> 8
        {{1, 1, 1, 2}, 4},    // 2, 2, 2, 4 -> 16
        {{1, 1, 2, 2}, 4},    // 2, 2, 4, 4 -> 16
        {{3, 3, 3, 3, 4}, 6}, // 8, 8, 8, 8, 16 -> 64
        {{4, 4, 5, 5, 6}, 8}, // 16, 16, 32, 32, 64 -> 256
    };
    for (const MergeCase& c : cases) {
        EXPECT_EQ(GameLogicController::CalculateMergedValue(c.powers), c.merged)
            << ::testing::PrintToString(c.powers);
    }
}

// Builds random chains that obey the chain rule and compares the result with a plain search for
// the smallest sufficient power of two.
TEST(MergedValueTest, EveryValidChainGivesTheSmallestPowerNotBelowItsSum) {
    // The fixed seed makes a failing chain come up again on the next run with the same standard
    // library.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> length(2, 30);
    // These bounds keep the sum within 64 bits. The largest chain is 24, 24, 25 and so on up to
    // 52, which adds up to exactly 2^53. Raising either limit needs this sum worked out again.
    std::uniform_int_distribution<int> start(1, 24);
    std::bernoulli_distribution rise(0.35);
    for (int trial = 0; trial < 20000; ++trial) {
        std::vector<int> chain{start(random)};
        // A chain has to open with an equal pair, so the second power copies the first. A drawn
        // length of 2 then skips the loop below.
        chain.push_back(chain.front());
        const int size = length(random);
        while (static_cast<int>(chain.size()) < size) {
            chain.push_back(chain.back() + (rise(random) ? 1 : 0));
        }
        std::uint64_t sum = 0;
        for (const int power : chain) {
            sum += std::uint64_t{1} << power;
        }
        int expected = 0;
        // For 2, 2, 2 the sum is 6: the search passes 1, 2 and 4, stops at 8 and expects 3.
        while ((std::uint64_t{1} << expected) < sum) {
            ++expected;
        }
        // ASSERT ends the test at the first wrong chain, which is printed, instead of reporting
        // thousands of similar failures.
        ASSERT_EQ(GameLogicController::CalculateMergedValue(chain), expected)
            << ::testing::PrintToString(chain);
    }
}

// A block that writes what the chain logic does to it into a shared log.
class RecordingBlock : public BoardBlock {
public:
    explicit RecordingBlock(std::vector<std::string>& log) : _log(log) {}

    // Calling the base keeps the block's own selection behaviour in play; ChainRuleTest reads
    // SelectedInChain back from these same blocks.
    void OnSelect() override {
        BoardBlock::OnSelect();
        _log.push_back("select " + Name());
    }
    void OnDeselect() override {
        BoardBlock::OnDeselect();
        _log.push_back("deselect " + Name());
    }
    // The two connector overrides record their argument without calling the base, so no connector
    // is drawn. They stay out of the log, which keeps connector updates from disturbing the
    // ordered comparisons.
    void UpdateConnectorWithLocalPosition(engine::Vector3 localPosition) override {
        connectorTarget = localPosition.XY();
    }
    void UpdateConnectorWithScreenPosition(std::optional<engine::Vector2> position) override {
        screenTargets.push_back(position);
    }
    // Row digit followed by column digit, so "12" is row 1, column 2. The names stay unambiguous
    // while both indexes are below 10.
    std::string Name() const { return std::to_string(Row()) + std::to_string(Column()); }

    std::optional<engine::Vector2> connectorTarget;
    // Keeps every update in order, including an empty position, whereas connectorTarget holds just
    // the latest one.
    std::vector<std::optional<engine::Vector2>> screenTargets;

private:
    std::vector<std::string>& _log;
};

// Idle by default, so chains merge freely unless a test sets running and a required length.
class FakeTutorial : public Kestrion::Tallyworks::Tutorial::TutorialController {
public:
    bool TutorialInProgress() const override { return running; }
    int RequiredMergeBlocks() const override { return required; }
    void OnInvalidMergeMade() override { ++invalidMerges; }

    bool running = false;
    int required = 0;
    int invalidMerges = 0;
};

class ChainFixture : public testsupport::EngineFixture {
protected:
    using Cell = std::pair<int, int>;

    ChainFixture() {
        logic.SetReferences(
            &tutorial, &blockEvents, &backgroundEvents,
            [this](const GameLogicController::Chain& chain, int merged) {
                std::string cells;
                for (const BoardBlock* block : chain) {
                    // The cast holds because Lay adds nothing but RecordingBlocks to the board.
                    cells += static_cast<const RecordingBlock*>(block)->Name() + " ";
                }
                log.push_back("merge " + cells + std::to_string(merged));
            },
            [this](std::optional<int> merged, int length) {
                // An absent value is written as "none". A lone block therefore logs "value none
                // 0", with length 0 rather than 1, and two 2s log "value 2 2".
                log.push_back("value " + (merged ? std::to_string(*merged) : std::string("none")) + " " +
                              std::to_string(length));
            },
            [this] { log.push_back("added"); }, [this] { log.push_back("removed"); });
        // These signals go into the same log as the callbacks above, which lets a test check the
        // order between the two kinds of notification.
        logic.OnReset.Add([this] { log.push_back("reset"); });
        logic.OnPointerUp.Add([this](bool merged) { log.push_back(merged ? "up merged" : "up dropped"); });
        logic.Activate();
    }
    // The destructor body runs before the members are destroyed, so the controller lets go of the
    // event objects while they still exist.
    ~ChainFixture() override { logic.Deactivate(); }

    // Blocks at every cell of the layout, placed 100 apart.
    void Lay(const std::vector<std::vector<int>>& layout) {
        // Blocks are appended row by row and the width is read from the first row, so a layout
        // must be non-empty and rectangular. Call it once per test: a second call would append
        // after the old blocks while lookups still start at the first.
        for (std::size_t row = 0; row < layout.size(); ++row) {
            for (std::size_t column = 0; column < layout[row].size(); ++column) {
                auto* block =
                    blocks.emplace_back(&scene().CreateObject("Block").AddComponent<RecordingBlock>(log));
                block->Init({100.0f * static_cast<float>(column), -100.0f * static_cast<float>(row)},
                            {90, 90}, nullptr, nullptr);
                block->UpdateDetails(layout[row][column], static_cast<int>(row), static_cast<int>(column));
            }
        }
        columns = layout.front().size();
    }
    RecordingBlock& At(Cell cell) {
        // With three columns, cell {1, 2} is index 1 * 3 + 2 = 5.
        return *blocks[static_cast<std::size_t>(cell.first) * columns +
                       static_cast<std::size_t>(cell.second)];
    }
    void Press(Cell cell) { blockEvents.Invoke(EventType::PointerDown, &At(cell), {}); }
    void Enter(Cell cell) { blockEvents.Invoke(EventType::PointerEnter, &At(cell), {}); }
    void Release(Cell cell) { blockEvents.Invoke(EventType::PointerUp, &At(cell), {}); }
    // Presses the first cell and enters the rest without releasing, so the chain is still held
    // afterwards. The path must not be empty.
    void Draw(const std::vector<Cell>& path) {
        Press(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) {
            Enter(path[i]);
        }
    }
    std::vector<std::string> log;
    std::vector<RecordingBlock*> blocks;
    std::size_t columns = 0;
    FakeTutorial tutorial;
    Kestrion::Tallyworks::Scripts::Events::BoardBlockPointerEvents blockEvents;
    Kestrion::Tallyworks::Scripts::Events::BackgroundPointerEvents backgroundEvents;
    GameLogicController logic;
};

struct ChainRuleCase {
    // Becomes part of the generated test name, so it must be unique and made of characters valid
    // in an identifier.
    const char* name;
    std::vector<std::vector<int>> layout;
    std::vector<std::pair<int, int>> path; // a press, then enters
    std::vector<std::pair<int, int>> chain;
};

class ChainRuleTest : public ChainFixture, public ::testing::WithParamInterface<ChainRuleCase> {};

TEST_P(ChainRuleTest, AdmitsOnlyWhatTheChainRuleAllows) {
    const ChainRuleCase& c = GetParam();
    Lay(c.layout);
    Draw(c.path);
    // Stops here on a wrong length, before the tail is compared.
    ASSERT_EQ(logic.ChainLength(), static_cast<int>(c.chain.size()));
    if (!c.chain.empty()) {
        EXPECT_EQ(logic.LastBlockInChain(), &At(c.chain.back()));
    }
    std::vector<std::pair<int, int>> selected;
    for (auto& block : blocks) {
        if (block->SelectedInChain()) {
            selected.emplace_back(block->Row(), block->Column());
        }
    }
    std::vector<std::pair<int, int>> expected = c.chain;
    // The blocks are walked in row-major order, which is also how pairs sort, so the expected
    // cells are sorted to match. This compares the set of selected blocks; drawing order is
    // covered just by the tail check above.
    std::ranges::sort(expected);
    EXPECT_EQ(selected, expected);
}

// Powers by row. From {0, 0} the path to {1, 1} stays at 1, and {2, 0} holds 3, which is the jump
// of two that gets refused.
const std::vector<std::vector<int>> kMixed{{1, 1, 2}, {2, 1, 1}, {3, 1, 2}};
const std::vector<std::vector<int>> kOnes{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};

// Entering the second-to-last block removes the tail; entering an earlier one is refused. In
// NoBlockTwice the chain is 00, 01, 11, 10, so the last two enters hit blocks that are in the
// chain but not next to last, and nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChainRuleTest,
    ::testing::Values(
        ChainRuleCase{"SecondMustEqualTheFirst", kMixed, {{0, 1}, {0, 2}}, {{0, 1}}},
        ChainRuleCase{"ThenOneMoreIsAdmitted", kMixed, {{0, 0}, {0, 1}, {0, 2}}, {{0, 0}, {0, 1}, {0, 2}}},
        ChainRuleCase{"NeverALowerPower", kMixed, {{0, 0}, {0, 1}, {0, 2}, {1, 2}}, {{0, 0}, {0, 1}, {0, 2}}},
        ChainRuleCase{"NeverTwoMore", kMixed, {{0, 0}, {1, 1}, {2, 0}}, {{0, 0}, {1, 1}}},
        ChainRuleCase{"DiagonalNeighbour", kOnes, {{0, 0}, {1, 1}, {2, 0}}, {{0, 0}, {1, 1}, {2, 0}}},
        ChainRuleCase{"NotTwoCellsAway", kOnes, {{0, 0}, {0, 2}, {2, 0}}, {{0, 0}}},
        ChainRuleCase{"NotTheTailItself", kOnes, {{1, 1}, {1, 1}}, {{1, 1}}},
        ChainRuleCase{"NoBlockTwice",
                      kOnes,
                      {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}},
                      {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        ChainRuleCase{"SecondToLastUndoesTheTail", kOnes, {{0, 0}, {0, 1}, {1, 1}, {0, 1}}, {{0, 0}, {0, 1}}},
        ChainRuleCase{"UndoToOneBlockThenTheTailAgain", kOnes, {{0, 0}, {0, 1}, {0, 0}, {0, 0}}, {{0, 0}}},
        ChainRuleCase{"UndoThenGrowElsewhere", kOnes, {{0, 0}, {0, 1}, {0, 0}, {1, 0}}, {{0, 0}, {1, 0}}}),
    [](const ::testing::TestParamInfo<ChainRuleCase>& param) { return param.param.name; });

TEST_F(ChainFixture, GrowingAndUndoingReportTheMergedValueAndStretchTheConnector) {
    Lay(kOnes);
    Press({0, 0});
    Enter({1, 1});
    // Block 11 sits at (100, -100) and block 00 at the origin, so the former tail's connector is
    // stretched to that point.
    EXPECT_EQ(At({0, 0}).connectorTarget, (engine::Vector2{100, -100}));
    Enter({1, 2});
    Enter({1, 1});
    // The value is reported after the block changes state and before "added" or "removed". Three
    // 2s sum to 6, which rounds up to 8, hence "value 3 3".
    EXPECT_THAT(log, ElementsAre("select 00", "value none 0", "added", "select 11", "value 2 2", "added",
                                 "select 12", "value 3 3", "added", "deselect 12", "value 2 2", "removed"));
    EXPECT_EQ(logic.MergedValue(), 2);

    log.clear();
    Enter({0, 0});
    EXPECT_THAT(log, ElementsAre("deselect 11", "value none 0", "removed"));
    // The callback reports a missing value as empty, while the getter reports it as -1.
    EXPECT_EQ(logic.MergedValue(), -1);
}

TEST_F(ChainFixture, AReleaseReportsTheMergeBeforeTheResetAndThePointerUpLast) {
    Lay(kOnes);
    Draw({{0, 0}, {0, 1}, {0, 2}});
    log.clear();
    Release({0, 2});
    EXPECT_THAT(log, ElementsAre("merge 00 01 02 3", "reset", "deselect 00", "deselect 01", "deselect 02",
                                 "value none 0", "up merged"));
    EXPECT_EQ(logic.ChainLength(), 0);

    log.clear();
    // A lone block goes through the same reset but logs no merge, and the pointer-up signal
    // carries false.
    Press({2, 2});
    Release({2, 2});
    EXPECT_THAT(log, ElementsAre("select 22", "value none 0", "added", "reset", "deselect 22", "value none 0",
                                 "up dropped"));
}

TEST_F(ChainFixture, TheBackgroundDropsOrReleasesAHeldChainAndIsIgnoredWithoutOne) {
    Lay(kOnes);
    backgroundEvents.Invoke(EventType::PointerDown, engine::Vector2{1, 1});
    backgroundEvents.Invoke(EventType::PointerUp, engine::Vector2{1, 1});
    EXPECT_TRUE(log.empty());

    Draw({{0, 0}, {0, 1}});
    backgroundEvents.Invoke(EventType::PointerDrag, engine::Vector2{5, 6});
    backgroundEvents.Invoke(EventType::PointerEnter, std::nullopt);
    backgroundEvents.Invoke(EventType::PointerExit, engine::Vector2{7, 8});
    // The drag and the enter reach the tail's connector, the enter with no position; the exit adds
    // nothing.
    EXPECT_THAT(At({0, 1}).screenTargets, ElementsAre(engine::Vector2{5, 6}, std::nullopt));
    log.clear();
    // A press on the background drops the chain: no merge and no pointer-up entry are logged.
    backgroundEvents.Invoke(EventType::PointerDown, engine::Vector2{1, 1});
    EXPECT_THAT(log, ElementsAre("reset", "deselect 00", "deselect 01", "value none 0"));

    Draw({{1, 0}, {1, 1}});
    log.clear();
    // A release merges even without a position.
    backgroundEvents.Invoke(EventType::PointerUp, std::nullopt);
    EXPECT_THAT(log, ElementsAre("merge 10 11 2", "reset", "deselect 10", "deselect 11", "value none 0",
                                 "up merged"));
}

TEST_F(ChainFixture, DraggingOnBlocksMovesTheTailsConnectorWhileAChainIsHeld) {
    Lay(kOnes);
    // No chain is held yet, so this drag must leave no trace; otherwise {3, 4} would be recorded
    // twice below.
    blockEvents.Invoke(EventType::PointerDrag, &At({0, 0}), {3, 4});
    Press({0, 0});
    // The drag arrives on a block outside the chain, yet the connector that moves belongs to the
    // tail, block 00.
    blockEvents.Invoke(EventType::PointerDrag, &At({2, 2}), {3, 4});
    blockEvents.Invoke(EventType::PointerExit, &At({0, 0}), {9, 9});
    EXPECT_THAT(At({0, 0}).screenTargets, ElementsAre(engine::Vector2{3, 4}));
    EXPECT_EQ(logic.ChainLength(), 1);
}

TEST_F(ChainFixture, APressWhileAChainIsHeldDropsThatChainWithoutAMerge) {
    Lay(kOnes);
    Draw({{0, 0}, {0, 1}});
    log.clear();
    Press({2, 2});
    // The old chain is fully cleared before the new block is selected, so the two never overlap.
    EXPECT_THAT(log, ElementsAre("reset", "deselect 00", "deselect 01", "value none 0", "select 22",
                                 "value none 0", "added"));
    EXPECT_EQ(logic.ChainLength(), 1);
    EXPECT_EQ(logic.LastBlockInChain(), &At({2, 2}));
}

TEST_F(ChainFixture, DuringTheTutorialOnlyAChainOfTheStepsLengthMerges) {
    Lay(kOnes);
    tutorial.running = true;
    tutorial.required = 3;
    int merges = 0;
    logic.OnMergeMade.Add([&merges](const GameLogicController::Chain&, int) { ++merges; });

    // With three blocks required, a chain of two and a chain of four both count as invalid, so a
    // longer chain is no substitute.
    Draw({{0, 0}, {0, 1}});
    Release({0, 1});
    Draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}});
    Release({1, 2});
    EXPECT_EQ(tutorial.invalidMerges, 2);
    EXPECT_EQ(merges, 0);

    Press({1, 1});
    Release({1, 1});
    EXPECT_EQ(tutorial.invalidMerges, 2) << "a single block is no merge attempt";

    Draw({{0, 0}, {0, 1}, {0, 2}});
    Release({0, 2});
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(tutorial.invalidMerges, 2);
}

TEST_F(ChainFixture, DeactivatedItHearsNoPointerEvents) {
    Lay(kOnes);
    logic.Deactivate();
    Press({0, 0});
    EXPECT_EQ(logic.ChainLength(), 0);
    logic.Activate();
    Press({0, 0});
    EXPECT_EQ(logic.ChainLength(), 1);
}

TEST_F(ChainFixture, SubscribedListenersHearAllFiveEventsUntilUnsubscribed) {
    Lay(kOnes);
    std::vector<std::string> heard;
    // The callbacks are named so that the very same objects can be handed to UnsubscribeFromEvents
    // later.
    const engine::Callback<void()> added = [&heard] { heard.push_back("added"); };
    const engine::Callback<void()> removed = [&heard] { heard.push_back("removed"); };
    const GameLogicController::MergeCallback merged = [&heard](const GameLogicController::Chain& chain,
                                                               int value) {
        heard.push_back("merge " + std::to_string(chain.size()) + " " + std::to_string(value));
    };
    const engine::Callback<void()> reset = [&heard] { heard.push_back("reset"); };
    const engine::Callback<void(bool)> up = [&heard](bool ok) {
        heard.push_back(ok ? "up merged" : "up dropped");
    };
    logic.SubscribeToEvents(added, removed, merged, reset, up);
    // Goes back to the first block and out again, which yields added, added, removed, added.
    Draw({{0, 0}, {0, 1}, {0, 0}, {0, 1}});
    Release({0, 1});
    EXPECT_THAT(heard, ElementsAre("added", "added", "removed", "added", "merge 2 2", "reset", "up merged"));

    logic.UnsubscribeFromEvents(added, removed, merged, reset, up);
    heard.clear();
    Draw({{1, 0}, {1, 1}});
    Release({1, 1});
    EXPECT_TRUE(heard.empty());
}

} // namespace
