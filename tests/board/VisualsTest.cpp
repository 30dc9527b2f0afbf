/*
 * Tests the looks and motion of a board block: its colours and number text, crown, fades,
 * connector line, moves and swaps. The colour tests load a table into a variable, hand it to the
 * static BlockVisualsHelper through Init, then query the helper and read the captured log. The
 * decoration, connector and transform fixtures build a small scene, run one call and step frames
 * to see its effect over time. Eight frames count as 0.133 s, so a frame is a sixtieth of a
 * second. Init has to come before any colour query, since the helper keeps its sources between
 * calls.
 */
#include "board/cell/BlockColors_Configurable.hpp"
#include "board/cell/BlockConnector.hpp"
#include "board/cell/BlockDecorationsController.hpp"
#include "board/cell/BlockTransformController.hpp"
#include "board/cell/BlockVisualsHelper.hpp"
#include "board/data/BoardVisualSettings.hpp"
#include "board/data/PossibleValuesScriptableObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneObject.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Gradient.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "platform/RemoteConfigService.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Kestrion::Tallyworks::Board::Cell;
using Kestrion::Tallyworks::Board::Connector::BlockConnector;
using Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject;
using ::testing::Contains;

// Twelve rows told apart by their red byte (row i has r = i).
BlockColors NumberedRows(int count) {
    // Background and text of row i share the red byte i but differ in green and blue, so one red
    // value names the row whichever colour is asked for. The byte cast keeps rows distinct up to
    // 256.
    BlockColors table;
    table.GradientStatus = true;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint8_t>(i);
        table.Colors.push_back({{index, 10, 20, 255}, {index, 200, 210, 255}});
    }
    return table;
}

// Powers 1 and 2 are plain numbers shown as 2 and 4. Power 60 is the entry the decoration tests
// use for the infinity look.
PossibleValuesScriptableObject Values() {
    return *PossibleValuesScriptableObject::FromJson(
        R"([{"Power": 1, "Length": 1, "AbbreviationKey": 0, "DisplayValue": "2", "Value": "2"},
            {"Power": 2, "Length": 1, "AbbreviationKey": 0, "DisplayValue": "4", "Value": "4"},
            {"Power": 60, "Length": 19, "AbbreviationKey": 6, "DisplayValue": "infinity", "Value": "1"}])");
}

class BlockColorsTest : public ::testing::Test {
protected:
    // Lines logged while the table is set and the helper initialised are dropped here, so a later
    // TakeLines holds just what the queries logged. The table is taken by value, so callers keep
    // their own copy.
    void Use(std::optional<BlockColors> table) {
        colors.SetValue(std::move(table));
        BlockVisualsHelper::Init(&values, &colors);
        log.TakeLines();
    }

    // Init receives the addresses of values and colors, so both live in the fixture and last for
    // the whole test.
    PossibleValuesScriptableObject values = Values();
    BlockColorsVariable colors{"block_colors", std::nullopt};
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;
};

TEST_F(BlockColorsTest, RowsCycleFromTheNumberTwo) {
    Use(NumberedRows(12));
    struct Case {
        int power;
        int row;
    };
    // The row is (power - 1) modulo the row count. With 12 rows, power 13 gives 12 % 12 = 0 and
    // power 24 gives 23 % 12 = 11, which covers both sides of the wrap.
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{12, 11}, Case{13, 0}, Case{25, 0}, Case{24, 11}}) {
        EXPECT_EQ(BlockVisualsHelper::GetBlockBackgroundColor(c.power).r, c.row) << "power " << c.power;
        EXPECT_EQ(BlockVisualsHelper::GetBlockTextColor(c.power).r, c.row) << "power " << c.power;
    }
    EXPECT_TRUE(log.TakeLines().empty());
}

TEST_F(BlockColorsTest, PowerZeroLogsAndUsesTheFirstRow) {
    Use(NumberedRows(12));
    // Power 0 lies below the first valid power, so (power - 1) would be -1. The expected result is
    // row 0 plus an error line, not an index outside the table.
    EXPECT_EQ(BlockVisualsHelper::GetBlockBackgroundColor(0).r, 0);
    EXPECT_THAT(log.TakeLines(), Contains(ErrorLine("[CORE] Requesting color for key: 0")));
}

TEST_F(BlockColorsTest, NoRowsGiveOpaqueWhiteForBothColours) {
    // A missing table and a table with an empty row list must behave alike: both leave no row to
    // choose from.
    for (const std::optional<BlockColors>& table :
         {std::optional<BlockColors>(), std::optional(BlockColors{})}) {
        Use(table);
        EXPECT_EQ(BlockVisualsHelper::GetBlockBackgroundColor(3), Color32::White());
        EXPECT_EQ(BlockVisualsHelper::GetBlockTextColor(3), Color32::White());
        EXPECT_THAT(log.TakeLines(),
                    Contains(ErrorLine("[CORE] BlockColorsConfigurable not assigned or null")));
    }
    // A null variable pointer is the third way to have no colours, and it must give the same
    // white.
    BlockVisualsHelper::Init(&values, nullptr);
    EXPECT_EQ(BlockVisualsHelper::GetBlockBackgroundColor(3), Color32::White());
}

TEST_F(BlockColorsTest, GradientStatusFallsBackToOn) {
    Use(std::nullopt);
    EXPECT_TRUE(BlockVisualsHelper::GradientStatus());
    EXPECT_THAT(log.TakeLines(), Contains(ErrorLine("[CORE] Invalid _blockColorsConfigurable")));
    // An explicit false must come through, which shows that the true above is a fallback for a
    // missing table and not a fixed answer.
    BlockColors flat = NumberedRows(1);
    flat.GradientStatus = false;
    Use(flat);
    EXPECT_FALSE(BlockVisualsHelper::GradientStatus());
}

TEST(BlockColorsConfigurableTest, TakesARemoteTableAndKeepsTheDefaultForBadText) {
    platform::FakeRemoteConfigService remote;
    // The default has two rows and the remote table one, so the row count alone tells which of
    // them is in use.
    BlockColors_Configurable configurable("block_colors", NumberedRows(2), remote, nullptr);
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;

    remote.SetValue(
        "block_colors",
        R"({"GradientStatus":false,"Colors":[{"BackgroundColor":{"r":1,"g":2,"b":3,"a":4},"TextColor":{"r":5,"g":6,"b":7,"a":8}}]})");
    configurable.Sync(true);
    ASSERT_TRUE(configurable.Value());
    EXPECT_FALSE(configurable.Value()->GradientStatus);
    ASSERT_EQ(configurable.Value()->Colors.size(), 1U);
    EXPECT_EQ(configurable.Value()->Colors[0].TextColor, (Color32{5, 6, 7, 8}));

    // Broken JSON and the valid JSON literal null are both refused. The value goes back to the
    // two-row default; the one-row table accepted earlier is not kept.
    for (const char* bad : {"{not json", "null"}) {
        remote.SetValue("block_colors", bad);
        configurable.Sync(true);
        ASSERT_TRUE(configurable.Value()) << bad;
        EXPECT_EQ(configurable.Value()->Colors.size(), 2U) << bad;
    }
}

// The shipped palette: neighbouring powers must never look alike.
TEST(BlockColorsTableTest, ShippedRowsAreOpaqueAndNeighboursDiffer) {
    const std::optional<BlockColors> table =
        BlockColors::Load(engine::Resources(engine::Resources::DefaultRoot()));
    ASSERT_TRUE(table);
    ASSERT_GE(table->Colors.size(), 12U);
    for (std::size_t i = 0; i < table->Colors.size(); ++i) {
        const Color32 here = table->Colors[i].BackgroundColor;
        // The modulo compares the last row with the first because powers cycle through the rows:
        // with 12 rows, powers 12 and 13 use rows 11 and 0 and can sit side by side.
        const Color32 next = table->Colors[(i + 1) % table->Colors.size()].BackgroundColor;
        EXPECT_EQ(here.a, 255) << "row " << i;
        EXPECT_NE(here, next) << "row " << i;
        EXPECT_NE(here, table->Colors[i].TextColor) << "row " << i;
    }
}

TEST(BoardVisualSettingsTest, TheShippedTableIsReadAndBadTablesKeepTheDefaults) {
    using Kestrion::Tallyworks::Board::Data::BoardVisualSettings;
    const auto shipped = BoardVisualSettings::Load(engine::Resources(engine::Resources::DefaultRoot()));
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->BoardBackgroundColor.a, 255);
    EXPECT_GT(shipped->ConnectorWidth, 0.0f);

    OpenLogChannels channels{{"Core"}, LogLevel::Warn};

    // Capture starts after the shipped table was loaded, so the count below covers the bad tables
    // alone.
    LogCapture log;
    // One text that does not parse, one field of the wrong type and one negative duration. Each
    // refuses the whole table and logs one line, hence three lines in total.
    for (const char* bad : {"not json", R"({"ColumnsSpacing": "wide"})", R"({"FadeDuration": -0.4})"}) {
        EXPECT_FALSE(BoardVisualSettings::FromJson(bad)) << bad;
    }
    EXPECT_EQ(log.TakeLines().size(), 3U);
    // A table may name some fields and leave the rest at their defaults. A negative height offset
    // is accepted, unlike the negative fade duration above.
    const auto partial =
        BoardVisualSettings::FromJson(R"({"ConnectorWidth": 20, "ConnectorHeightOffset": -4})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->ConnectorWidth, 20.0f);
    EXPECT_EQ(partial->ConnectorHeightOffset, -4.0f);
    EXPECT_EQ(partial->ColumnsSpacing, BoardVisualSettings{}.ColumnsSpacing);
}

class DecorationsTest : public testsupport::EngineFixture {
protected:
    // The image and gradient share the Background object, while the text and crown have objects of
    // their own that can be switched off separately. Init runs once the parts are filled in, and
    // the fixture keeps the same pointers to inspect the results.
    void SetUp() override {
        engine::SceneObject& block = scene().CreateObject("Block");
        block.AddComponent<engine::ui::RectTransform>();
        parts.canvasGroup = &block.AddComponent<engine::ui::CanvasGroup>();
        engine::SceneObject& background = block.CreateChild("Background");
        background.AddComponent<engine::ui::RectTransform>();
        parts.backgroundImage = &background.AddComponent<engine::ui::Image>();
        parts.backgroundGradient = &background.AddComponent<engine::ui::Gradient>();
        engine::SceneObject& text = block.CreateChild("Text");
        text.AddComponent<engine::ui::RectTransform>();
        parts.valueText = &text.AddComponent<engine::ui::Label>();
        parts.crownContainer = &block.CreateChild("Crown");
        parts.infinitySprite = std::make_shared<engine::render::Sprite>();
        decorations.Init(parts);
        // The bytes are chosen to give round floats: 51/255 = 0.2, 102/255 = 0.4 and 153/255 =
        // 0.6.
        table.Colors = {{{51, 102, 153, 255}, {10, 20, 30, 255}}};
        table.GradientStatus = true;
        colors.SetValue(table);
        BlockVisualsHelper::Init(&values, &colors);
    }

    PossibleValuesScriptableObject values = Values();
    BlockColors table;
    BlockColorsVariable colors{"block_colors", std::nullopt};
    BlockDecorationsController::Parts parts;
    BlockDecorationsController decorations;
};

TEST_F(DecorationsTest, GradientRunsFromTheColourTowardsWhiteByItsPower) {
    decorations.UpdateForValue(1);
    const engine::Color base{0.2f, 0.4f, 0.6f, 1.0f};
    EXPECT_EQ(decorations.BlockColor(), base);
    EXPECT_EQ(decorations.Color(), base);
    EXPECT_EQ(parts.backgroundGradient->Color1(), base);
    // The far colour lies a quarter of the way to white: 0.2 + 0.8 * 0.25 = 0.4 for red, 0.4 + 0.6
    // * 0.25 = 0.55 for green and 0.6 + 0.4 * 0.25 = 0.7 for blue.
    const engine::Color far = parts.backgroundGradient->Color2();
    EXPECT_FLOAT_EQ(far.r, 0.4f);
    EXPECT_FLOAT_EQ(far.g, 0.55f);
    EXPECT_FLOAT_EQ(far.b, 0.7f);
    EXPECT_FLOAT_EQ(far.a, 1.0f);
    EXPECT_TRUE(parts.backgroundGradient->Enabled());
    EXPECT_EQ(parts.valueText->Text(), "2");
}

TEST_F(DecorationsTest, WithoutGradientTheBackgroundIsFlat) {
    table.GradientStatus = false;
    // The table is replaced after SetUp called Init, so this also requires the helper to read the
    // variable's current value. With a single row, power 2 still lands on row 0.
    colors.SetValue(table);
    decorations.UpdateForValue(2);
    EXPECT_FALSE(parts.backgroundGradient->Enabled());
    EXPECT_EQ(parts.backgroundImage->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST_F(DecorationsTest, InfinityShowsItsPictureOnlyWhileItIsTheValue) {
    decorations.UpdateForValue(60);
    EXPECT_FALSE(parts.valueText->Owner().ActiveSelf());
    EXPECT_EQ(parts.backgroundImage->OverrideSprite(), parts.infinitySprite);
    // White replaces the table colour, so the sprite is drawn without a tint.
    EXPECT_EQ(parts.backgroundImage->GetColor(), engine::Color::White());
    EXPECT_EQ(decorations.BlockColor(), engine::Color::White());
    EXPECT_FALSE(parts.backgroundGradient->Enabled());

    // Going back to an ordinary value must undo each change made for infinity, or a reused block
    // would keep the picture or stay without text.
    decorations.UpdateForValue(2);
    EXPECT_TRUE(parts.valueText->Owner().ActiveSelf());
    EXPECT_EQ(parts.backgroundImage->OverrideSprite(), nullptr);
    EXPECT_TRUE(parts.backgroundGradient->Enabled());
}

TEST_F(DecorationsTest, ACrownHiddenBeforeItsDelayNeverShows) {
    decorations.ShowHighestValueDelayed(0.5f);
    // Twelve frames are 0.2 s, well inside the 0.5 s delay. The 60 frames after the hide run past
    // the moment the crown would have appeared.
    StepFrames(12);
    decorations.HideHighestValue();
    StepFrames(60);
    EXPECT_FALSE(decorations.HasHighestValue());
    EXPECT_FALSE(parts.crownContainer->ActiveSelf());

    // A cancelled show must not block a later one: 40 frames are 0.667 s, past the new delay.
    decorations.ShowHighestValueDelayed(0.5f);
    StepFrames(40);
    EXPECT_TRUE(decorations.HasHighestValue());
    EXPECT_TRUE(parts.crownContainer->ActiveSelf());
}

TEST_F(DecorationsTest, FadesTakeTheirTimeAndThenCallBack) {
    int done = 0;
    decorations.Disappear([&] { ++done; });
    StepFrames(8); // 0.133 s
    EXPECT_EQ(done, 0);
    // Ten frames make 0.167 s, so the fade has to end between 0.133 s and 0.167 s.
    StepFrames(2);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(parts.canvasGroup->Alpha(), 0.0f);

    // The first argument is a wait before the fade. The callback is due between frame 20 (0.333 s)
    // and frame 26 (0.433 s), which leaves 0.083 to 0.183 s for the fade itself.
    decorations.Appear(0.25f, [&] { ++done; });
    StepFrames(20); // 0.333 s: still waiting or fading
    EXPECT_EQ(done, 1);
    StepFrames(6);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(parts.canvasGroup->Alpha(), 1.0f);
}

class ConnectorTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::SceneObject& root = scene().CreateObject("Lines");
        parent = &root.AddComponent<engine::ui::RectTransform>();
        engine::SceneObject& line = scene().CreateObject("Line");
        rect = &line.AddComponent<engine::ui::RectTransform>();
        image = &line.AddComponent<engine::ui::Image>();
        // The 12 becomes the line's width, and the 4 is added to its length.
        connector = &line.AddComponent<BlockConnector>(image, rect, 12.0f, 4.0f);
        connector->Init({0, 0}, {1, 0, 0, 1}, parent);
    }

    engine::ui::RectTransform* parent = nullptr;
    engine::ui::RectTransform* rect = nullptr;
    engine::ui::Image* image = nullptr;
    BlockConnector* connector = nullptr;
};

TEST_F(ConnectorTest, TurnsItsUpAxisTowardsTheTarget) {
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->Owner().Parent(), &parent->Owner());
    struct Case {
        engine::Vector2 target;
        float rotation;
        float length;
    };
    // Zero rotation points up and positive angles turn counterclockwise, so a target on the right
    // needs -90. For (-30, 40) the length is 50, the angle is atan(30 / 40) = 36.87 degrees and
    // the height is 50 + 4 = 54.
    for (const Case c :
         {Case{{0, 100}, 0.0f, 100.0f}, Case{{100, 0}, -90.0f, 100.0f}, Case{{-30, 40}, 36.8699f, 50.0f}}) {
        connector->UpdateWithLocalPosition(c.target);
        EXPECT_NEAR(rect->LocalEulerAngles().z, c.rotation, 1e-3f);
        EXPECT_FLOAT_EQ(rect->SizeDelta().x, 12.0f);
        EXPECT_FLOAT_EQ(rect->SizeDelta().y, c.length + 4.0f);
    }
    connector->Disable();
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{0, 0}));
}

TEST_F(ConnectorTest, GlobalTargetsAreTakenIntoTheParentsSpace) {
    // The parent is moved off the origin so that world and local coordinates differ. Local (10,
    // 60) seen from (10, 10) is 50 straight up, giving height 54; using the world point
    // unconverted would tilt and stretch the line.
    parent->SetAnchoredPosition({200, 300});
    connector->UpdateOrigin({10, 10});
    connector->UpdateWithGlobalPosition(engine::Vector3(parent->TransformPoint({10, 60})));
    EXPECT_NEAR(rect->LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(rect->SizeDelta().y, 54.0f, 1e-3f);
}

class TransformTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::SceneObject& container = scene().CreateObject("Blocks");
        parent = &container.AddComponent<engine::ui::RectTransform>();
        rect = &scene().CreateObject("Block").AddComponent<engine::ui::RectTransform>();
        transform.Init(rect, {10, 20}, {90, 90}, parent);
    }

    engine::ui::RectTransform* parent = nullptr;
    engine::ui::RectTransform* rect = nullptr;
    BlockTransformController transform;
};

TEST_F(TransformTest, AMoveWaitsForItsDelayAndPauseBeforeCallingBack) {
    EXPECT_EQ(rect->LocalPosition(), (engine::Vector3{10, 20, 0}));
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{90, 90}));
    int done = 0;
    // The 0.5 s move starts after 0.25 s, arrives at 0.75 s and pauses until 1.0 s. The checks
    // fall at frames 16, 46 and 62, that is 0.267 s, 0.767 s and 1.033 s.
    transform.MoveToPosition({110, 20, 0}, 0.5f, 0.25f, 0.25f, [&] { ++done; });
    StepFrames(16); // 0.267 s: the move has barely begun
    EXPECT_NEAR(rect->LocalPosition().x, 10.0f, 2.0f);
    StepFrames(30); // 0.767 s: arrived, pausing
    EXPECT_FLOAT_EQ(rect->LocalPosition().x, 110.0f);
    EXPECT_EQ(done, 0);
    StepFrames(16);
    EXPECT_EQ(done, 1);
}

TEST_F(TransformTest, AStoppedMoveNeverCallsBack) {
    int done = 0;
    transform.MoveToPosition({110, 20, 0}, 0.5f, 0.0f, [&] { ++done; });
    // Ten frames are 0.167 s of a 0.5 s move, so the block is stopped on its way and has to stay
    // short of the target.
    StepFrames(10);
    transform.StopMovement();
    StepFrames(60);
    EXPECT_EQ(done, 0);
    EXPECT_LT(rect->LocalPosition().x, 110.0f);
}

TEST_F(TransformTest, SelectionAndSwap) {
    int done = 0;
    transform.ShowSelectedState([&] { ++done; });
    StepFrames(16);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 1.25f);
    transform.HideSelectedState([&] { ++done; });
    StepFrames(16);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 1.0f);

    transform.SwapWithBlock({200, 20, 0}, [&] { ++done; });
    StepFrames(31);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(rect->LocalPosition(), (engine::Vector3{200, 20, 0}));
    // A finished swap has made one full turn and reads 360, not 0. A swap cut short reads 0
    // instead, as the next test expects.
    EXPECT_NEAR(rect->LocalEulerAngles().z, 360.0f, 1e-3f);
}

// A fall that starts while a swap turns (a chain drawn over a swapped cell) takes over the
// motion: the swap ends there, upright and with its end run once, and the fall arrives.
// A block given back to the pool mid-swap drops its end and stands upright too.
TEST_F(TransformTest, AMoveDuringASwapEndsTheSwapUprightFirst) {
    int swapEnds = 0;
    transform.SwapWithBlock({200, 20, 0}, [&] { ++swapEnds; });
    StepFrames(12);
    // Makes sure the turn is under way; otherwise the upright checks below would prove nothing.
    ASSERT_GT(rect->LocalEulerAngles().z, 1.0f);
    transform.MoveToPosition({200, -100, 0}, 0.25f, 0.0f, nullptr);
    // Checked before any frame is stepped: the swap's callback has to run inside MoveToPosition
    // itself. The check after 40 more frames shows it does not run again.
    EXPECT_EQ(swapEnds, 1);
    EXPECT_FLOAT_EQ(rect->LocalEulerAngles().z, 0.0f);
    StepFrames(40);
    EXPECT_EQ(swapEnds, 1);
    EXPECT_EQ(rect->LocalPosition(), (engine::Vector3{200, -100, 0}));
    EXPECT_FLOAT_EQ(rect->LocalEulerAngles().z, 0.0f);

    transform.SwapWithBlock({10, 20, 0}, [&] { ++swapEnds; });
    StepFrames(12);
    // Unlike MoveToPosition, StopMovement discards the pending callback, so the count stays at 1
    // from the first swap.
    transform.StopMovement();
    StepFrames(40);
    EXPECT_EQ(swapEnds, 1);
    EXPECT_FLOAT_EQ(rect->LocalEulerAngles().z, 0.0f);
}

} // namespace
