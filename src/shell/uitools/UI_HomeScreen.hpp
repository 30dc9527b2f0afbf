#pragma once

#include "engine/Scheduler.hpp"
#include "platform/DateTime.hpp"
#include "shell/ui/UIBehaviour.hpp"
#include "shell/uitools/AwaitableTriggers.hpp"

#include <optional>

class DateTimeVariable;
class ProcessesVariable;

struct UI_HomeScreenSettings {
    // Optional: set to the time of each completed check.
    DateTimeVariable* lastPlayedDate = nullptr;
    // Optional: holds input from the opening until the checks begin.
    ProcessesVariable* globalInputBlocked = nullptr;
};

// The screen the player comes home to. Each time it opens, once its transition is over,
// it runs its triggers in order; it is idle (not busy) only after all of them passed,
// and busy again as soon as it closes. Triggers that also run on their own look at
// IsBusy before taking the screen.
class UI_HomeScreen : public UIBehaviour {
public:
    static constexpr const char* kCheckTriggersProcess = "check_triggers_wait_for_home_screen";
    // After the opening transition, so that a trigger's popup comes over a settled screen.
    static constexpr float kCheckDelaySeconds = 0.1f;

    UI_HomeScreen(UIBehaviourSettings settings, UI_HomeScreenSettings home);

    bool IsBusy() const { return _isBusy; }
    void SetIsBusy(bool busy) { _isBusy = busy; }
    // Later features append their checks here before the screen first opens.
    AwaitableTriggers& Triggers() { return _awaitableTriggers; }

    void OnOpened() override;
    void OnClosed() override;

    virtual platform::DateTime GetDateTimeNow() const { return platform::DateTime::UtcNow(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine CheckAfterTransition(float delay);
    // Stops a pending or running check; input held for it is given back.
    void StopCheck();
    void ReleaseInput();

    DateTimeVariable* _lastPlayedDate;
    ProcessesVariable* _globalInputBlocked;
    AwaitableTriggers _awaitableTriggers;
    bool _isBusy = true;
    bool _holdingInput = false;
    std::optional<engine::RoutineHandle> _check;
};
