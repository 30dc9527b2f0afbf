/*
 * Opens the performance panel before and after the device is rated and compares the texts of its
 * rows. The rating reads a made-up device whose processor file is written to a temporary folder,
 * which makes the graphics and processor scores repeatable. Opened() shows the panel, copies the
 * texts and returns to the game state, so each call is a fresh opening that reads the current
 * scores.
 */
#include "devtools/DebugPerformanceController.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "framework/services/PerformanceAdjustmentSystem.hpp"
#include "platform/DeviceInfo.hpp"
#include "shell/ui/UIState.hpp"
#include "shell/ui/UIStatePopup.hpp"
#include "shell/ui/UISystem.hpp"
#include "support/EngineFixture.hpp"
#include "support/TempFolder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class DebugPerformanceControllerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        ui.Initialize();
        game.Activate();
        engine::SceneObject& root = scene().CreateObject("Performance panel", false);
        std::vector<DebugPerformanceRow> rows;
        // This order fixes the indexes that the test uses: 0 graphics, 1 memory, 2 processor, 3
        // total.
        for (const PerformanceOption option :
             {PerformanceOption::GraphicsScore, PerformanceOption::MemoryScore,
              PerformanceOption::ProcessorScore, PerformanceOption::TotalScore}) {
            engine::SceneObject& row = root.CreateChild(std::string(PerformanceOptionName(option)));
            rows.push_back({option, &row.CreateChild("Name").AddComponent<engine::ui::Label>(),
                            &row.CreateChild("Value").AddComponent<engine::ui::Label>()});
        }
        // Copied before rows is moved into the controller below, since its content can't be relied
        // on afterwards. Both lists point to the same labels, so Opened() sees what the controller
        // writes.
        _rows = rows;
        UIBehaviourSettings settings;
        settings.uiSystem = &ui;
        settings.activeStates = {&panelState};
        root.AddComponent<DebugPerformanceController>(std::move(settings), &system, std::move(rows));
        root.SetActive(true);
        Step();
    }

    // Name and value texts of the rows, in order, after the panel opened.
    std::vector<std::string> Opened() {
        panelState.Activate();
        Step();
        std::vector<std::string> texts;
        for (const DebugPerformanceRow& row : _rows) {
            texts.push_back(row.nameText->Text() + " " + row.valueText->Text());
        }
        game.Activate();
        Step();
        return texts;
    }

    static platform::DeviceInfoSettings Device(const testsupport::TempFolder& folder) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the device information is built from it. It describes two processors at
        // 1200 MHz.
        std::ofstream(folder / "cpuinfo") << "processor : 0\nprocessor : 1\ncpu MHz : 1200.000\n";
        platform::DeviceInfoSettings settings;
        settings.dataFolder = folder.Path();
        settings.graphicsMemoryMb = 2048;
        settings.graphicsShaderLevel = 50;
        settings.cpuInfoFile = folder / "cpuinfo";
        return settings;
    }

    // Members are built in the order they are declared: the folder has to exist before Device()
    // writes into it, and the device before the system that takes it.
    testsupport::TempFolder folder{"tallyworks-devtools"};
    platform::DeviceInfo device{Device(folder)};
    PerformanceAdjustmentSystem system{"PerformanceAdjustmentSystem", device};
    UISystem ui;
    UIState game{"Game", &ui};
    UIStatePopup panelState{"DebugPerformance", &ui};

private:
    std::vector<DebugPerformanceRow> _rows;
};

TEST_F(DebugPerformanceControllerTest, RowsShowMinusOneUntilTheDeviceIsRatedAndItsScoresAfterwards) {
    EXPECT_EQ(Opened(), (std::vector<std::string>{"GraphicsScore -1", "MemoryScore -1", "ProcessorScore -1",
                                                  "TotalScore -1"}));
    // Rates the device between two openings; until then each score reads -1.
    system.Initialize();
    const std::vector<std::string> rated = Opened();
    EXPECT_EQ(rated[0], "GraphicsScore 5.625");
    EXPECT_EQ(rated[2], "ProcessorScore 3.5");
    // Device() sets no figure for main memory, so the memory and total rows are only checked to
    // have left -1.
    EXPECT_NE(rated[1], "MemoryScore -1");
    EXPECT_NE(rated[3], "TotalScore -1");
}

} // namespace
