#pragma once

#include "engine/Scheduler.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

class AnimationController;

// A flare that plays while its screen shows; it stops a moment after the screen goes, so
// a closing fade does not cut it off.
class UIAnimatable_Flare : public UIBehaviour_Component {
public:
    static constexpr double kStopDelay = 0.3;

    explicit UIAnimatable_Flare(AnimationController& animationController);

    void Activated() override;
    void Deactivated() override;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    AnimationController& _animationController;
    engine::DelayedCall _stop;
};
