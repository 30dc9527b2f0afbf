#pragma once

#include "shell/ui/TransitionBase.hpp"

// Fades the behaviour's canvas group in and out; once faded out, the content is moved
// far off to the side so it takes no pointer.
class FadeTransition : public TransitionBase {
public:
    explicit FadeTransition(float duration_);

    void Activate(UIBehaviour& behaviour) override;
    void Deactivate(UIBehaviour& behaviour) override;
    void InstantShow(UIBehaviour& behaviour) override;
    void InstantHide(UIBehaviour& behaviour) override;
};
