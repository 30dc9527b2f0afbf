#pragma once

#include "engine/Callback.hpp"
#include "engine/Trackable.hpp"
#include "framework/events/EventAsset.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The named processes running now, each with a count. Input is refused while any runs.
class ProcessesVariable : public engine::Trackable {
public:
    // The set is emptied each time `whenToInitialize` is raised (while the asset is enabled).
    explicit ProcessesVariable(SimpleEvent* whenToInitialize = nullptr)
        : _whenToInitialize(whenToInitialize) {}

    // The asset's enable and disable hooks.
    void OnEnable();
    void OnDisable();

    // Empties the set; nobody is told.
    void Initialize() { _processes.clear(); }
    // Adds `count` to the process (adding it when new), then tells the listeners.
    void AddProcess(const std::string& name, int count);
    // Takes `count` from the process, removing it at 0 or below, then tells the listeners.
    // A process that is not running is ignored, silently.
    void RemoveProcess(const std::string& name, int count);
    bool IsEmpty() const { return _processes.empty(); }
    // The count of a running process, 0 for one that is not running.
    int Count(std::string_view name) const;

    void Subscribe(engine::Callback<void()> callback) { _onProcessesChanged.Add(std::move(callback)); }
    void Unsubscribe(const engine::Callback<void()>& callback) { _onProcessesChanged.Remove(callback); }

private:
    SimpleEvent* _whenToInitialize;
    std::map<std::string, int, std::less<>> _processes;
    engine::Event<> _onProcessesChanged;
};
