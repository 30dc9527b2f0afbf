/*
 * Plays haptic data through a system that is governed by a vibration switch, and reads back what
 * the desktop backend recorded. Each HapticData hands its description to the HapticSystem, which
 * plays it only while the switch variable is true. The backend's list of played entries is the
 * evidence in both tests.
 */
#include "framework/haptics/HapticSystem.hpp"

#include "engine/audio/DesktopHapticBackend.hpp"
#include "engine/audio/Haptics.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/haptics/HapticData.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "support/EngineFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HapticSystemTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { vibration.OnEnable(); }

    // The cast is unchecked, so the engine under test must run with the desktop backend.
    const std::vector<std::string>& Played() {
        return static_cast<engine::audio::DesktopHapticBackend&>(
                   engine.System<engine::audio::Haptics>().Backend())
            .Played();
    }

    // The order of these members matters: the system takes the address of the switch, and the data
    // below take the address of the system.
    BoolVariable vibration{"PlayerData_Vibration", true};
    HapticSystem system{{&vibration}};
    HapticData success{&system, {HapticDataType::Simple, HapticPresetType::Success}};
    HapticData none{&system, {HapticDataType::Simple, HapticPresetType::None}};
    HapticData buzz{&system, {HapticDataType::ContinuousPattern, HapticPresetType::None, 0.5f, 0.25f, 1.5f}};
};

TEST_F(HapticSystemTest, PlaysPresetsAndPatternsWhileTheSwitchIsOn) {
    success.Play();
    // A preset of None leaves no entry in the record.
    none.Play();
    buzz.Play();
    EXPECT_TRUE(system.ContinuousVibrationActive());
    buzz.Stop();
    // Only the first Stop ends a running pattern; the second adds no further "stop".
    buzz.Stop();
    EXPECT_THAT(Played(), ElementsAre("preset Success", "continuous 0.5 0.25 1.5", "stop"));
}

TEST_F(HapticSystemTest, NothingVibratesWithTheSwitchOffOrMissing) {
    vibration.ValueForEdit() = false;
    success.Play();
    buzz.Play();
    // A null switch counts as switched off, so even a heavy preset stays silent.
    HapticSystem noSwitch{{nullptr}};
    HapticData(&noSwitch, {HapticDataType::Simple, HapticPresetType::HeavyImpact}).Play();
    EXPECT_THAT(Played(), IsEmpty());
    EXPECT_FALSE(system.ContinuousVibrationActive());
}

} // namespace
