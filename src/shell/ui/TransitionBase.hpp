#pragma once

#include "shell/ui/ComponentType.hpp"

#include <vector>

namespace engine::ui {
class RectTransform;
}

class UIBehaviour;

// How a screen or popup comes and goes. Activate and Deactivate animate (a transition
// hands its tween to the behaviour, so the next change can stop it); InstantShow and
// InstantHide jump to the end state. Transitions are data objects shared by behaviours.
class TransitionBase {
public:
    explicit TransitionBase(float duration_) : duration(duration_) {}
    TransitionBase(const TransitionBase&) = delete;
    TransitionBase& operator=(const TransitionBase&) = delete;
    virtual ~TransitionBase() = default;

    virtual void Activate(UIBehaviour& behaviour) = 0;
    virtual void Deactivate(UIBehaviour& behaviour) = 0;
    virtual void InstantShow(UIBehaviour& /*behaviour*/) {}
    virtual void InstantHide(UIBehaviour& /*behaviour*/) {}

    // When set, each behaviour maps these types to its own components when it wakes.
    bool areComponentsRequired = false;
    std::vector<ComponentType> requiredComponents;
    // Seconds.
    float duration;

protected:
    // Content at its resting place.
    static void PlaceAtOrigin(engine::ui::RectTransform& content);
    // Content far off to the side: out of sight and out of the pointer's reach.
    static void MoveAside(engine::ui::RectTransform& content);
};
