#pragma once

#include "framework/Singleton.hpp"

class SimpleEvent;

// Measures how long start-up took, less the time the app spent paused, and reports it
// once the systems initializer has finished. Survives into the main scene.
class GameStartupController : public Singleton<GameStartupController> {
public:
    explicit GameStartupController(SimpleEvent& onInitializeCompletedEvent);

    void HandleSystemsInitialized();

protected:
    unsigned Updates() const override { return kNoUpdates; }
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    SimpleEvent& _onInitializeCompletedEvent;
    bool _isPaused = false;
    float _pauseTime = 0.0f;
    float _pauseStartTime = 0.0f;
};
