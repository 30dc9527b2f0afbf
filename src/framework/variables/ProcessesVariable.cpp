/*
 * Keeps a running count per process name and tells listeners after adding or removing; an optional
 * event empties the set.
 */
#include "framework/variables/ProcessesVariable.hpp"

void ProcessesVariable::OnEnable() {
    if (_whenToInitialize != nullptr) {
        _whenToInitialize->Subscribe(engine::Bind<&ProcessesVariable::Initialize>(this));
    }
}

void ProcessesVariable::OnDisable() {
    if (_whenToInitialize != nullptr) {
        _whenToInitialize->Unsubscribe(engine::Bind<&ProcessesVariable::Initialize>(this));
    }
}

void ProcessesVariable::AddProcess(const std::string& name, int count) {
    // A new name starts at 0, so adding 2 then 3 gives 5.
    _processes[name] += count;
    _onProcessesChanged.Invoke();
}

void ProcessesVariable::RemoveProcess(const std::string& name, int count) {
    const auto found = _processes.find(name);
    if (found == _processes.end()) {
        return;
    }
    found->second -= count;
    // Taking 5 from 3 leaves -2, so the entry goes and IsEmpty can turn true.
    if (found->second <= 0) {
        _processes.erase(found);
    }
    _onProcessesChanged.Invoke();
}

int ProcessesVariable::Count(std::string_view name) const {
    // The map's transparent comparator finds a string_view without building a string.
    const auto found = _processes.find(name);
    return found != _processes.end() ? found->second : 0;
}
