#pragma once

#include "engine/Component.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"

class IntVariable;

namespace engine::ui {
class Label;
}

// The multiplied amount beside the multiplier strip: "+30" and "x 3" for a base of 10
// under a multiplier of 3, following the multiplier while enabled.
class RewardMultiplierCustomLayout : public engine::Component {
public:
    RewardMultiplierCustomLayout(engine::ui::Label* thisText, engine::ui::Label* multiplierText,
                                 IntVariable_Configurable* baseAmount, IntVariable* multiplier)
        : _thisText(thisText), _multiplierText(multiplierText), _baseAmount(baseAmount),
          _multiplier(multiplier) {}

    // The daily gift of the day changes the base.
    void SetBaseAmount(IntVariable_Configurable* baseAmount);

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void OnMultiplierChanged();

    engine::ui::Label* _thisText;
    engine::ui::Label* _multiplierText;
    IntVariable_Configurable* _baseAmount;
    IntVariable* _multiplier;
};
