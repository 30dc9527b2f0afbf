#pragma once

#include "shell/ui/TransitionBase.hpp"

// Pops the content in from nothing and shrinks it away; once gone, the content is moved
// far off to the side.
class ScaleTransition : public TransitionBase {
public:
    using TransitionBase::TransitionBase;

    void Activate(UIBehaviour& behaviour) override;
    void Deactivate(UIBehaviour& behaviour) override;
    void InstantShow(UIBehaviour& behaviour) override;
    void InstantHide(UIBehaviour& behaviour) override;
};
