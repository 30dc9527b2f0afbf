/*
 * Hands the state to its system to be made current; without a system nothing happens.
 */
#include "shell/ui/UIStateBase.hpp"

#include "shell/ui/UISystem.hpp"

void UIStateBase::Activate() {
    if (_system != nullptr) {
        _system->ChangeState(this, false);
    }
}
