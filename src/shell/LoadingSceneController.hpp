#pragma once

#include "engine/Component.hpp"
#include "engine/Routine.hpp"
#include "engine/tween/Tween.hpp"

#include <memory>

namespace engine {
class SceneLoad;
}

class ProgressBar;
class SimpleEvent;

// The loading scene: fills the bar halfway while the services start, loads the main scene
// in the background and lets it in once the systems initializer has finished.
class LoadingSceneController : public engine::Component {
public:
    static constexpr int kMainSceneBuildIndex = 1;
    static constexpr float kFirstFillAmount = 0.5f;
    static constexpr float kFirstFillDuration = 5.0f;
    static constexpr double kFullBarDelay = 0.35;

    LoadingSceneController(SimpleEvent& onInitializeCompletedEvent, ProgressBar& progressBar);

    void HandleOnInitializeCompleted() { _initializersFired = true; }

protected:
    unsigned Updates() const override { return kNoUpdates; }
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine ActivateWhenReady();

    SimpleEvent& _onInitializeCompletedEvent;
    ProgressBar& _progressBar;
    engine::tween::Tween _fillTween;
    std::shared_ptr<engine::SceneLoad> _asyncOperation;
    bool _initializersFired = false;
};
