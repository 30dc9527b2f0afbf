#pragma once

#include "engine/SceneObject.hpp"
#include "framework/Dispatcher.hpp"
#include "progression/StatsController.hpp"
#include "progression/StatsVariables.hpp"
#include "support/EngineFixture.hpp"

#include <cmath>

namespace progressiontest {

// An engine on a manual clock with a dispatcher, so that variable writes notify in the
// next frame as they do in the game, and the statistics over their counters.
class ProgressionFixture : public testsupport::EngineFixture {
protected:
    ProgressionFixture() {
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        // The first frame measures no time; every later one does.
        Step();
    }

    // Runs frames for `seconds` of play.
    void Play(double seconds) { StepFrames(static_cast<int>(std::lround(seconds / kFrame))); }

    Kestrion::Tallyworks::Utils::StatsVariables statsVariables;
    Kestrion::Tallyworks::Utils::StatsController stats{statsVariables.Counters()};
};

} // namespace progressiontest
