/*
 * Makes a screen current after a delay, through a routine on the running engine's scheduler.
 */
#include "shell/ui/UIState.hpp"

#include "engine/Engine.hpp"
#include "framework/logging/LogChannel.hpp"

void UIState::ActivateDelayed(float delay) {
    engine::Engine* running = engine::Engine::Current();
    if (running == nullptr) {
        UILogger::Warn("no running engine: " + Name() + " is not activated", {"UIState"});
        return;
    }
    running->GetScheduler().Start(ActivateAfter(delay), this);
}

// `delay` is taken by value, so the coroutine keeps its own copy across the wait.
engine::Routine UIState::ActivateAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    Activate();
}
