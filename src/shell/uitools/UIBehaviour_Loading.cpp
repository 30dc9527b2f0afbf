/*
 * Moves a progress bar in two stages: a slow fill to the halfway mark, then a quick one to the end
 * when the services report ready. The second stage replaces the first from wherever the bar
 * stands.
 */
#include "shell/uitools/UIBehaviour_Loading.hpp"

#include "engine/Callback.hpp"
#include "engine/tween/Tweens.hpp"
#include "shell/ProgressBar.hpp"

void UIBehaviour_Loading::Awake() {
    _progressBar.SetFillAmount(0.0f);
    _tweener = FillTo(kFirstFill, kFirstFillSeconds);
    // Subscribed before the start signal goes out, so a ready event raised during that very call
    // is not missed.
    _onMainSystemsInitialized.Subscribe(engine::Bind<&UIBehaviour_Loading::Initialized>(this));
    _startSystems.Invoke();
}

void UIBehaviour_Loading::OnDestroy() {
    _onMainSystemsInitialized.Unsubscribe(engine::Bind<&UIBehaviour_Loading::Initialized>(this));
}

void UIBehaviour_Loading::Initialized() {
    _onMainSystemsInitialized.Unsubscribe(engine::Bind<&UIBehaviour_Loading::Initialized>(this));
    _tweener.Kill();
    _tweener = FillTo(1.0f, kLastFillSeconds);
}

engine::tween::Tweener UIBehaviour_Loading::FillTo(float amount, float seconds) {
    ProgressBar* bar = &_progressBar;
    // The bar clamps every step to 0..1.
    return engine::tween::Tweens::To([bar] { return bar->FillAmount(); },
                                     [bar](float value) { bar->SetFillAmount(value); }, amount, seconds)
        .SetLink(*this);
}
