/*
 * Holds the main scene back until the systems are ready. The constructor subscribes to the
 * completion event and starts the bar's slow first fill; Start begins the load with activation
 * blocked and launches the routine that waits, fills the bar and releases the scene. The flag
 * _initializersFired links event and routine, so an event that came before Start ends the wait at
 * once.
 */
#include "shell/LoadingSceneController.hpp"

#include "engine/Callback.hpp"
#include "engine/Engine.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/events/EventAsset.hpp"
#include "shell/ProgressBar.hpp"

LoadingSceneController::LoadingSceneController(SimpleEvent& onInitializeCompletedEvent,
                                               ProgressBar& progressBar)
    : _onInitializeCompletedEvent(onInitializeCompletedEvent), _progressBar(progressBar) {
    // Subscribed from creation: the systems may finish before this component starts.
    _onInitializeCompletedEvent.Subscribe(
        engine::Bind<&LoadingSceneController::HandleOnInitializeCompleted>(this));
    ProgressBar* bar = &_progressBar;
    _fillTween = engine::tween::Tweens::To([bar] { return bar->FillAmount(); },
                                           [bar](float amount) { bar->SetFillAmount(amount); },
                                           kFirstFillAmount, kFirstFillDuration);
}

void LoadingSceneController::Start() {
    _asyncOperation = GetEngine().LoadSceneAsync(kMainSceneBuildIndex);
    _asyncOperation->SetAllowSceneActivation(false);
    StartRoutine(ActivateWhenReady());
}

void LoadingSceneController::OnDisable() {
    _onInitializeCompletedEvent.Unsubscribe(
        engine::Bind<&LoadingSceneController::HandleOnInitializeCompleted>(this));
}

engine::Routine LoadingSceneController::ActivateWhenReady() {
    // With activation held back the load never reports done, so the event decides.
    co_await engine::WaitUntil{[this] { return _asyncOperation->IsDone() || _initializersFired; }};
    // Killed first, or the tween's next step would pull the bar back from full to somewhere below
    // half.
    _fillTween.Kill();
    _progressBar.SetFillAmount(1.0f);
    // The bar needs 0.33 s to glide to full, so 0.35 s lets it arrive before the scene changes.
    co_await engine::WaitForSeconds{kFullBarDelay};
    _asyncOperation->SetAllowSceneActivation(true);
}
