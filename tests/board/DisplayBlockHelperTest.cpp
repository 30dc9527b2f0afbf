/*
 * Checks a block picture that follows a power variable: its text and colour, its hiding for a
 * power below one, and the error when no variable is assigned. The tests change the shared power,
 * step a frame and read the image and label through parts. The static tables of BlockVisualsHelper
 * are cleared around each test, so that the first enabling has to set them up.
 */
#include "board/DisplayBlockHelper.hpp"

#include "board/cell/BlockColors_Configurable.hpp"
#include "board/cell/BlockVisualsHelper.hpp"
#include "board/data/PossibleValuesScriptableObject.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/RemoteConfigService.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <gtest/gtest.h>

namespace {

using Kestrion::Tallyworks::Board::Cell::BlockColors;
using Kestrion::Tallyworks::Board::Cell::BlockColors_Configurable;
using Kestrion::Tallyworks::Board::Cell::BlockVisualsHelper;
using Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject;
using Kestrion::Tallyworks::UI::DisplayBlockHelper;

// A block picture following a power variable; the colour tables are not initialised
// until the picture first draws, as in a menu shown before any board.
class DisplayBlockHelperTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        BlockVisualsHelper::Init(nullptr, nullptr);
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        colors.OnEnable();
        power.OnEnable();
        // Created switched off, so that the test decides when the picture is first enabled and
        // draws.
        engine::SceneObject& object = scene().CreateObject("Block", false);
        object.AddComponent<engine::ui::RectTransform>();
        parts.backgroundImage = &object.AddComponent<engine::ui::Image>();
        parts.text = &object.AddComponent<engine::ui::Label>();
        parts.blockValue = &power;
        parts.possibleValues = &values;
        parts.blockColorsConfigurable = &colors;
        block = &object.AddComponent<DisplayBlockHelper>(parts);
    }
    void TearDown() override {
        // The tables are static and outlive the fixture. Without this reset they would stay set up
        // after the members they were built from are gone.
        BlockVisualsHelper::Init(nullptr, nullptr);
        EngineFixture::TearDown();
    }

    static BlockColors Palette() {
        BlockColors table;
        // The row of a power is the power minus one: power 2 takes the second row, whose first
        // colour, 40, 50, 60, is the one checked on the background.
        table.Colors = {{{10, 20, 30, 255}, {1, 1, 1, 255}}, {{40, 50, 60, 255}, {2, 2, 2, 255}}};
        return table;
    }

    platform::FakeRemoteConfigService remote;
    BlockColors_Configurable colors{"block_colors", Palette(), remote, nullptr};
    PossibleValuesScriptableObject values = *PossibleValuesScriptableObject::FromJson(
        R"([{"Power": 1, "Length": 1, "AbbreviationKey": 0, "DisplayValue": "2", "Value": "2"},
            {"Power": 2, "Length": 1, "AbbreviationKey": 0, "DisplayValue": "4", "Value": "4"}])");
    IntVariable power{"shown_power", 2};
    DisplayBlockHelper::Parts parts;
    DisplayBlockHelper* block = nullptr;
};

TEST_F(DisplayBlockHelperTest, FollowsItsPowerWhileEnabledAndHidesBelowOne) {
    block->Owner().SetActive(true);
    EXPECT_TRUE(BlockVisualsHelper::Initialized());
    EXPECT_EQ(parts.text->Text(), "4");
    EXPECT_EQ(parts.backgroundImage->GetColor(),
              (Kestrion::Tallyworks::Board::Cell::Color32{40, 50, 60, 255}.ToColor()));

    power.SetValue(1);
    Step();
    EXPECT_EQ(parts.text->Text(), "2");

    // The powers start at 1, so 0 has nothing to show: image and text are both disabled while the
    // object itself stays active.
    power.SetValue(0);
    Step();
    EXPECT_FALSE(parts.backgroundImage->Enabled());
    EXPECT_FALSE(parts.text->Enabled());

    block->Owner().SetActive(false);
    power.SetValue(2);
    Step();
    EXPECT_FALSE(parts.text->Enabled()) << "not followed while disabled";
    // Enabling draws at once from the current power, so the 2 set while disabled shows without
    // another step.
    block->Owner().SetActive(true);
    EXPECT_TRUE(parts.text->Enabled());
    EXPECT_EQ(parts.text->Text(), "4");
}

TEST_F(DisplayBlockHelperTest, AskedToFollowWithoutAVariableLogs) {
    parts.blockValue = nullptr;
    auto& bare = scene().CreateObject("Bare").AddComponent<DisplayBlockHelper>(parts);
    OpenLogChannels channels{{"UI"}, LogLevel::Warn};
    LogCapture log;
    // Called after the capture has started, so the comparison covers what this call logs and not
    // the creation of the object.
    bare.UpdateForBlockValue();
    EXPECT_EQ(log.TakeLines(), (std::vector<LoggedLine>{
                                   {engine::LogSeverity::Error, "[UI] BlockValue variable not assigned!"}}));
}

} // namespace
