#pragma once

#include "engine/Math.hpp"
#include "shell/ui/TransitionBase.hpp"

// Slides the content in from one side of the behaviour's rectangle and back out.
class MoveTransition : public TransitionBase {
public:
    enum class Direction { Top = 0, Right = 1, Bottom = 2, Left = 3 };

    MoveTransition(float duration_, Direction direction_)
        : TransitionBase(duration_), direction(direction_) {}

    void Activate(UIBehaviour& behaviour) override;
    void Deactivate(UIBehaviour& behaviour) override;
    void InstantShow(UIBehaviour& behaviour) override;
    void InstantHide(UIBehaviour& behaviour) override;

    // Just beyond the behaviour's rectangle on the side of `direction`.
    engine::Vector3 InactivePoint(const UIBehaviour& behaviour) const;

    Direction direction;
};
