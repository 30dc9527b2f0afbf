#pragma once

#include "engine/ui/CanvasGroup.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/widgets/VariableBehaviour.hpp"

// Shows a canvas group at once while a flag differs from `invert` and hides it
// otherwise; it may also take and give back the group's input.
class BoolVariable_CanvasGroupEnabler : public VariableBehaviour<BoolVariable, bool> {
public:
    struct Use {
        bool interactable = false;
        bool blocksRaycasts = false;
    };

    BoolVariable_CanvasGroupEnabler(BoolVariable& variable, engine::ui::CanvasGroup& target, Use use,
                                    bool invert = false)
        : VariableBehaviour(variable), _invert(invert), _target(target), _use(use) {}

protected:
    void Behave() override {
        const bool on = Value() != _invert;
        if (_use.interactable) {
            _target.SetInteractable(on);
        }
        if (_use.blocksRaycasts) {
            _target.SetBlocksRaycasts(on);
        }
        _target.SetAlpha(on ? 1.0f : 0.0f);
    }

private:
    bool _invert;
    engine::ui::CanvasGroup& _target;
    Use _use;
};
