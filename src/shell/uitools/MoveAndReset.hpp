#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"

// A drifting background piece: moves along `direction` at a speed drawn when it wakes
// and, once at or below `yReset` on the canvas, starts again at `resetY` at a drawn x.
class MoveAndReset : public engine::Component {
public:
    struct Settings {
        engine::Vector3 direction{0, -1, 0};
        engine::Vector2 speedRange{50, 100};
        engine::Vector2 resetXRange{0, 720};
        float yReset = 0.0f;
        float resetY = 1280.0f;
    };

    explicit MoveAndReset(Settings settings) : _settings(settings) {}

    bool move = true;
    float Speed() const { return speed; }

protected:
    void Awake() override;
    void Update() override;
    unsigned Updates() const override { return kUpdate; }

private:
    Settings _settings;
    float speed = 0.0f;
};
