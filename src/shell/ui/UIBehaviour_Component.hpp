#pragma once

#include "engine/Component.hpp"
#include "engine/WeakRef.hpp"

class UIBehaviour;

// A widget inside a screen or popup, told when the content of its screen is activated
// and deactivated.
class UIBehaviour_Component : public engine::Component {
public:
    virtual void Activated() { _activated = true; }
    virtual void Deactivated() { _activated = false; }
    bool IsActive() const { return _activated; }

    // The nearest screen or popup at or above its object, looked up on first use; null
    // when there is none.
    UIBehaviour* Behaviour();

private:
    bool _activated = false;
    engine::WeakRef<UIBehaviour> _behaviour;
};
