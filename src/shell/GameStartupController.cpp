/*
 * Adds up the time the app spends paused and, when the initialization event fires, logs the real
 * time since start less that total, in whole seconds. The event is followed only while the
 * component is enabled.
 */
#include "shell/GameStartupController.hpp"

#include "engine/Callback.hpp"
#include "engine/Time.hpp"
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/logging/LogChannel.hpp"

#include <cmath>
#include <string>

GameStartupController::GameStartupController(SimpleEvent& onInitializeCompletedEvent)
    : Singleton(true), _onInitializeCompletedEvent(onInitializeCompletedEvent) {}

void GameStartupController::OnEnable() {
    _onInitializeCompletedEvent.Subscribe(
        engine::Bind<&GameStartupController::HandleSystemsInitialized>(this));
}

void GameStartupController::OnDisable() {
    _onInitializeCompletedEvent.Unsubscribe(
        engine::Bind<&GameStartupController::HandleSystemsInitialized>(this));
}

void GameStartupController::OnApplicationPause(bool paused) {
    const auto now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    // A pause only notes its start; the matching resume adds the span. A resume with no pause
    // before it adds nothing, since the start time would be meaningless.
    if (paused) {
        _pauseStartTime = now;
    } else if (_isPaused) {
        _pauseTime += now - _pauseStartTime;
    }
    _isPaused = paused;
}

void GameStartupController::HandleSystemsInitialized() {
    // The default rounding mode sends halves to the even neighbour.
    const int seconds = static_cast<int>(std::nearbyint(engine::Time::RealtimeSinceStartup() - _pauseTime));
    Kestrion::Tallyworks::Analytics::CustomAnalyticsShortcuts::LogEvent("startup_time", "seconds", seconds);
    UILogger::Info("startup_time: " + std::to_string(seconds), {"GameStartupController"});
}
