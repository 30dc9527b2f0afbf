#pragma once

#include "engine/Engine.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// An engine on a manual clock: tests step frames with a chosen delta and never sleep.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    EngineFixture() : engine(MakeOptions(clock)) {}

    // Tears the scenes down while the derived fixture's members are still alive.
    void TearDown() override { engine.Shutdown(); }

    engine::Scene& scene() { return engine.ActiveScene(); }
    void Step(double seconds = kFrame) { engine.Step(seconds); }
    void StepFrames(int count, double seconds = kFrame) { engine.StepFrames(count, seconds); }

    engine::ManualClock clock;
    engine::Engine engine;

private:
    static engine::EngineOptions MakeOptions(engine::ManualClock& manual) {
        engine::EngineOptions options;
        options.clock = &manual;
        options.seed = 1234;
        return options;
    }
};

} // namespace testsupport
