#include "framework/time/TimeOffsetVariable.hpp"

void TimeOffsetVariable::OnEnable() {
    ReactiveVariable_CustomSerialized::OnEnable();
    Subscribe(engine::Bind(this, &TimeOffsetVariable::UpdateOffset));
    UpdateOffset();
}

void TimeOffsetVariable::OnDisable() {
    Unsubscribe(engine::Bind(this, &TimeOffsetVariable::UpdateOffset));
}
