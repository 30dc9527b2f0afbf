/*
 * Recomputes the cached span on enabling and on each change; after disabling, the last span stays.
 */
#include "framework/time/TimeOffsetVariable.hpp"

void TimeOffsetVariable::OnEnable() {
    ReactiveVariable_CustomSerialized::OnEnable();
    Subscribe(engine::Bind<&TimeOffsetVariable::UpdateOffset>(this));
    UpdateOffset();
}

void TimeOffsetVariable::OnDisable() {
    Unsubscribe(engine::Bind<&TimeOffsetVariable::UpdateOffset>(this));
}
