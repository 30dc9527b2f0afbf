/*
 * Enables an event system when a set of processes is empty and disables it when it is not, acting
 * on change notifications while the component is enabled.
 */
#include "shell/widgets/GlobalInputBlocker.hpp"

#include "engine/ui/EventSystem.hpp"
#include "framework/variables/ProcessesVariable.hpp"

GlobalInputBlocker::GlobalInputBlocker(ProcessesVariable& globalInputBlocked,
                                       engine::ui::EventSystem& eventSystem)
    : _globalInputBlocked(globalInputBlocked), _eventSystem(eventSystem) {}

// Only changes count: input stays as it is until a process starts or ends.
void GlobalInputBlocker::OnEnable() {
    _globalInputBlocked.Subscribe(engine::Bind<&GlobalInputBlocker::OnProcessesChanged>(this));
}

void GlobalInputBlocker::OnDisable() {
    _globalInputBlocked.Unsubscribe(engine::Bind<&GlobalInputBlocker::OnProcessesChanged>(this));
}

void GlobalInputBlocker::OnProcessesChanged() {
    // Looks at the whole set rather than at what changed, so when one of two processes ends, input
    // stays off.
    _eventSystem.SetEnabled(_globalInputBlocked.IsEmpty());
}
