#pragma once

#include "engine/Component.hpp"
#include "engine/Routine.hpp"

#include <vector>

class BoolVariable;
class IntVariable;
class UIStateBase;
class UISystem;

namespace Kestrion::Tallyworks::Utils {

// Adds up the seconds of real play in whole steps of the update interval: it counts while
// the current UI state is one of the listed gameplay states, the app is in the foreground
// and no ad is on screen, and adds each step to the run's, the current game's, the rate-me
// and the current level's time. A step cut short (a popup, an ad, the app going to the
// background) counts nothing, and counting starts again with a full step.
class UpdateGameplayTimePassedVariable : public engine::Component {
public:
    struct Settings {
        UISystem* uiSystem = nullptr;
        // Whole seconds; below 1 it counts in steps of 1 s (logged).
        int updateInterval = 1;
        // Seconds in this run of the app: zeroed when the component wakes.
        IntVariable* gameplayTimePassed = nullptr;
        IntVariable* currentGameTimePassed = nullptr;
        IntVariable* rateMeTimePassed = nullptr;
        IntVariable* currentXPLevelTimePassed = nullptr;
        // True while a full-screen ad is on screen; lowered when the component wakes.
        BoolVariable* displayingAd = nullptr;
        std::vector<const UIStateBase*> updateTimeForStates;
    };

    // Throws std::invalid_argument when the UI system, a time counter or the ad flag is missing.
    explicit UpdateGameplayTimePassedVariable(Settings settings);

    // The scene's event wiring calls it when a new game starts.
    void ResetCurrentGameTimePassed();

    bool IsCounting() const;

protected:
    unsigned Updates() const override { return kNoUpdates; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnStateChanged(UIStateBase* state, bool isPopup);
    void OnDisplayingAdChanged();
    void CheckState(const UIStateBase* state);
    void StopCounting();
    engine::Routine CountGameplayTime();

    Settings _settings;
    engine::RoutineHandle _runningCount;
    const UIStateBase* _currentUIState = nullptr;
};

} // namespace Kestrion::Tallyworks::Utils
