#pragma once

#include "engine/Callback.hpp"
#include "framework/conditions/Condition.hpp"
#include "framework/variables/ISerialized.hpp"

#include <vector>

// A condition that announces when its answer changes. It watches the variables it is made
// of while its asset is enabled and asks itself again after each of their notifications;
// the announcement comes from inside IsValid, whoever reads it first.
class ReactiveCondition : public Condition {
public:
    void Subscribe(engine::Callback<void()> callback) { _onStatusChanged.Add(std::move(callback)); }
    void Unsubscribe(const engine::Callback<void()>& callback) { _onStatusChanged.Remove(callback); }
    virtual void OnVariablesChanged() { IsValid(); }

    // The asset's enable and disable hooks.
    void OnEnable();
    void OnDisable();

protected:
    // The variables whose notifications make the condition ask itself again; missing ones are null.
    virtual std::vector<IValueChanger*> WatchedVariables() const = 0;
    void AnnounceStatusChanged() { _onStatusChanged.Invoke(); }

private:
    engine::Event<> _onStatusChanged;
};
