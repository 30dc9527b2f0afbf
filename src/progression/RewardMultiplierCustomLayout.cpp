/*
 * Keeps two labels in step with a multiplier variable by redrawing both from one handler, which
 * runs on enabling, on each change while enabled and when the base amount is replaced.
 */
#include "progression/RewardMultiplierCustomLayout.hpp"

#include "engine/Callback.hpp"
#include "engine/ui/Label.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <string>

void RewardMultiplierCustomLayout::SetBaseAmount(IntVariable_Configurable* baseAmount) {
    _baseAmount = baseAmount;
    OnMultiplierChanged();
}

void RewardMultiplierCustomLayout::OnEnable() {
    if (_multiplier != nullptr) {
        _multiplier->Subscribe(engine::Bind<&RewardMultiplierCustomLayout::OnMultiplierChanged>(this));
    }
    // The multiplier may have changed while nothing was subscribed, so the labels are redrawn
    // without waiting for the next change.
    OnMultiplierChanged();
}

void RewardMultiplierCustomLayout::OnDisable() {
    if (_multiplier != nullptr) {
        _multiplier->Unsubscribe(engine::Bind<&RewardMultiplierCustomLayout::OnMultiplierChanged>(this));
    }
}

void RewardMultiplierCustomLayout::OnMultiplierChanged() {
    // Without a multiplier both labels keep their text.
    if (_multiplier == nullptr) {
        return;
    }
    const int multiplier = _multiplier->Value();
    if (_thisText != nullptr && _baseAmount != nullptr) {
        _thisText->SetText("+" + std::to_string(_baseAmount->Value() * multiplier));
    }
    if (_multiplierText != nullptr) {
        _multiplierText->SetText("x " + std::to_string(multiplier));
    }
}
