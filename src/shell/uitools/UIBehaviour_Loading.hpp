#pragma once

#include "engine/tween/Tween.hpp"
#include "framework/events/EventAsset.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

class ProgressBar;

// The UI package's loading bar for a scene that only starts the services: it fills
// halfway over five seconds while they start and completes once they are all ready.
// It starts them through the same start signal as the game's start-up, whose loading
// scene has a bar of its own: a scene carries one or the other, never both, since a
// second start signal starts every service over.
class UIBehaviour_Loading : public UIBehaviour_Component {
public:
    static constexpr float kFirstFill = 0.5f;
    static constexpr float kFirstFillSeconds = 5.0f;
    static constexpr float kLastFillSeconds = 0.25f;

    UIBehaviour_Loading(ProgressBar& progressBar, SimpleEvent& startSystems,
                        SimpleEvent& onMainSystemsInitialized)
        : _progressBar(progressBar), _startSystems(startSystems),
          _onMainSystemsInitialized(onMainSystemsInitialized) {}

protected:
    void Awake() override;
    void OnDestroy() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Initialized();
    engine::tween::Tweener FillTo(float amount, float seconds);

    ProgressBar& _progressBar;
    SimpleEvent& _startSystems;
    SimpleEvent& _onMainSystemsInitialized;
    engine::tween::Tweener _tweener;
};
