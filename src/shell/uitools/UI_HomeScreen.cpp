/*
 * Opening the screen blocks input and starts a routine that waits out the transition, gives input
 * back and runs the triggers. Closing, disabling or reopening goes through StopCheck, which ends
 * that routine and releases any input still held.
 */
#include "shell/uitools/UI_HomeScreen.hpp"

#include "engine/Routine.hpp"
#include "framework/variables/ProcessesVariable.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <utility>

UI_HomeScreen::UI_HomeScreen(UIBehaviourSettings settings, UI_HomeScreenSettings home)
    : UIBehaviour(std::move(settings)), _lastPlayedDate(home.lastPlayedDate),
      _globalInputBlocked(home.globalInputBlocked) {}

void UI_HomeScreen::Awake() {
    UIBehaviour::Awake();
    _isBusy = true;
}

void UI_HomeScreen::OnOpened() {
    UIBehaviour::OnOpened();
    StopCheck();
    if (_globalInputBlocked != nullptr) {
        _globalInputBlocked->AddProcess(kCheckTriggersProcess, 1);
        _holdingInput = true;
    }
    _check = StartRoutine(CheckAfterTransition(TransitionDuration() + kCheckDelaySeconds));
}

void UI_HomeScreen::OnClosed() {
    UIBehaviour::OnClosed();
    _isBusy = true;
    StopCheck();
}

void UI_HomeScreen::OnDisable() {
    StopCheck();
    UIBehaviour::OnDisable();
}

engine::Routine UI_HomeScreen::CheckAfterTransition(float delay) {
    co_await engine::WaitForSeconds{delay};
    ReleaseInput();
    const bool passed = co_await _awaitableTriggers.CheckTriggers();
    // The routine is about to finish, so it drops its own handle; StopCheck then has nothing stale
    // to stop.
    _check.reset();
    if (_lastPlayedDate != nullptr) {
        // Written whether or not the triggers passed; only the busy flag depends on the result.
        _lastPlayedDate->SetValue(GetDateTimeNow());
    }
    if (passed) {
        _isBusy = false;
    }
}

void UI_HomeScreen::StopCheck() {
    if (_check) {
        StopRoutine(*std::exchange(_check, std::nullopt));
    }
    _awaitableTriggers.Cancel();
    ReleaseInput();
}

void UI_HomeScreen::ReleaseInput() {
    // The flag pairs each AddProcess with one RemoveProcess, though both the routine and StopCheck
    // call this.
    if (_holdingInput) {
        _holdingInput = false;
        _globalInputBlocked->RemoveProcess(kCheckTriggersProcess, 1);
    }
}
