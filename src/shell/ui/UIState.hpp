#pragma once

#include "engine/Routine.hpp"
#include "shell/ui/UIStateBase.hpp"

// A screen.
class UIState : public UIStateBase {
public:
    using UIStateBase::UIStateBase;

    // Activates after `delay` seconds of game time, waiting across frames on the main
    // thread. Without a running engine no frame comes, so the request is dropped with a warning.
    void ActivateDelayed(float delay);

private:
    engine::Routine ActivateAfter(float delay);
};
