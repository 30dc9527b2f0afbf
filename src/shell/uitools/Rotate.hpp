#pragma once

#include "engine/Component.hpp"

// Spins its rect about the axis out of the screen, `speed` degrees a second.
class Rotate : public engine::Component {
public:
    explicit Rotate(float speed_ = 0.0f) : speed(speed_) {}
    void SetSpeed(float value) { speed = value; }

    float speed;

protected:
    void Update() override;
    unsigned Updates() const override { return kUpdate; }
};
