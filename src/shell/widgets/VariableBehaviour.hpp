#pragma once

#include "engine/Component.hpp"

// A component that acts on a variable's value: once when enabled and again at every
// change while enabled.
template <class TVariable, class TValue>
class VariableBehaviour : public engine::Component {
public:
    explicit VariableBehaviour(TVariable& variable) : _variable(variable) {}

protected:
    void OnEnable() override {
        _variable.Subscribe(engine::Bind<&VariableBehaviour::Changed>(this));
        Behave();
    }
    void OnDisable() override { _variable.Unsubscribe(engine::Bind<&VariableBehaviour::Changed>(this)); }
    unsigned Updates() const override { return kNoUpdates; }

    virtual void Behave() = 0;
    TValue Value() const { return _variable.Value(); }

private:
    void Changed() { Behave(); }

    TVariable& _variable;
};
