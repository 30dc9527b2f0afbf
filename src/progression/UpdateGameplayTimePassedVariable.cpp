#include "progression/UpdateGameplayTimePassedVariable.hpp"

#include "engine/Engine.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/AddToCounter.hpp"
#include "shell/ui/UISystem.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace Kestrion::Tallyworks::Utils {
namespace {

UpdateGameplayTimePassedVariable::Settings RequireWired(UpdateGameplayTimePassedVariable::Settings settings) {
    if (settings.uiSystem == nullptr || settings.gameplayTimePassed == nullptr ||
        settings.currentGameTimePassed == nullptr || settings.rateMeTimePassed == nullptr ||
        settings.currentXPLevelTimePassed == nullptr || settings.displayingAd == nullptr) {
        throw std::invalid_argument("[UpdateGameplayTimePassedVariable] - the UI system, the time counters "
                                    "and the ad flag must be wired");
    }
    if (settings.updateInterval < 1) {
        // A step of 0 would add nothing every frame, a negative one would take time away.
        CoreLogger::Error("update interval " + std::to_string(settings.updateInterval) +
                              " s is below 1 s; counting in 1 s steps",
                          {"UpdateGameplayTimePassedVariable"});
        settings.updateInterval = 1;
    }
    return settings;
}

} // namespace

UpdateGameplayTimePassedVariable::UpdateGameplayTimePassedVariable(Settings settings)
    : _settings(RequireWired(std::move(settings))) {}

void UpdateGameplayTimePassedVariable::ResetCurrentGameTimePassed() {
    _settings.currentGameTimePassed->SetValue(0);
    _settings.rateMeTimePassed->SetValue(0);
}

bool UpdateGameplayTimePassedVariable::IsCounting() const {
    return _runningCount && GetEngine().GetScheduler().IsRunning(_runningCount);
}

void UpdateGameplayTimePassedVariable::Awake() {
    _settings.displayingAd->SetValue(false);
    _settings.gameplayTimePassed->SetValue(0);
}

void UpdateGameplayTimePassedVariable::OnEnable() {
    _settings.uiSystem->onStateChanged().Add(
        engine::Bind<&UpdateGameplayTimePassedVariable::OnStateChanged>(this));
    _settings.displayingAd->Subscribe(
        engine::Bind<&UpdateGameplayTimePassedVariable::OnDisplayingAdChanged>(this));
    // Disabling stopped the count with every other routine of the component: a state
    // already reported starts it again, as if the state had just been entered.
    if (_currentUIState != nullptr) {
        CheckState(_currentUIState);
    }
}

void UpdateGameplayTimePassedVariable::OnDisable() {
    _settings.uiSystem->onStateChanged().Remove(
        engine::Bind<&UpdateGameplayTimePassedVariable::OnStateChanged>(this));
    _settings.displayingAd->Unsubscribe(
        engine::Bind<&UpdateGameplayTimePassedVariable::OnDisplayingAdChanged>(this));
}

void UpdateGameplayTimePassedVariable::OnApplicationPause(bool paused) {
    if (paused) {
        StopCounting();
    } else if (_currentUIState != nullptr) {
        CheckState(_currentUIState);
    }
}

// A listener before this one may change the state again while the change is announced;
// the announcement of the newer state then reaches this one first, so the announced state
// can be stale: the UI system's current one never is.
void UpdateGameplayTimePassedVariable::OnStateChanged(UIStateBase* /*state*/, bool /*isPopup*/) {
    _currentUIState = _settings.uiSystem->CurrentState();
    CheckState(_currentUIState);
}

void UpdateGameplayTimePassedVariable::OnDisplayingAdChanged() {
    if (_settings.displayingAd->Value()) {
        StopCounting();
    } else {
        CheckState(_currentUIState);
    }
}

void UpdateGameplayTimePassedVariable::CheckState(const UIStateBase* state) {
    const bool listed = state != nullptr && std::ranges::find(_settings.updateTimeForStates, state) !=
                                                _settings.updateTimeForStates.end();
    if (!listed) {
        StopCounting();
    } else if (!IsCounting() && !_settings.displayingAd->Value()) {
        _runningCount = StartRoutine(CountGameplayTime());
    }
}

void UpdateGameplayTimePassedVariable::StopCounting() {
    if (IsCounting()) {
        StopRoutine(_runningCount);
    }
    _runningCount = {};
}

engine::Routine UpdateGameplayTimePassedVariable::CountGameplayTime() {
    const int step = _settings.updateInterval;
    while (true) {
        co_await engine::WaitForSeconds{static_cast<double>(step)};
        for (IntVariable* counter : {_settings.gameplayTimePassed, _settings.currentGameTimePassed,
                                     _settings.rateMeTimePassed, _settings.currentXPLevelTimePassed}) {
            AddToCounter(*counter, step);
        }
    }
}

} // namespace Kestrion::Tallyworks::Utils
