/*
 * Passes a screen component's activation and deactivation on to events that listeners reach
 * through the two accessors. The base class handles each change first, so listeners run after its
 * work is done.
 */
#pragma once

#include "engine/Callback.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

// Tells scene wiring when its screen's content is activated and deactivated.
class UIBehaviour_EngineEvents : public UIBehaviour_Component {
public:
    void Activated() override {
        UIBehaviour_Component::Activated();
        _onActivated.Invoke();
    }
    void Deactivated() override {
        UIBehaviour_Component::Deactivated();
        _onDeactivated.Invoke();
    }

    engine::Event<>& onActivated() { return _onActivated; }
    engine::Event<>& onDeactivated() { return _onDeactivated; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::Event<> _onActivated;
    engine::Event<> _onDeactivated;
};
