#pragma once

#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Image.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/widgets/VariableBehaviour.hpp"

// Fades an image in while a flag differs from `invert` and out otherwise.
class BoolVariable_ImageEnabler : public VariableBehaviour<BoolVariable, bool> {
public:
    static constexpr float kFadeDuration = 0.25f;

    BoolVariable_ImageEnabler(BoolVariable& variable, engine::ui::Image& targetImage, bool invert = false)
        : VariableBehaviour(variable), _invert(invert), _targetImage(targetImage) {}

protected:
    void Behave() override {
        // A flip while a fade runs turns it around from where it is.
        engine::tween::DOKill(_targetImage);
        engine::tween::DOFade(_targetImage, Value() != _invert ? 1.0f : 0.0f, kFadeDuration);
    }

private:
    bool _invert;
    engine::ui::Image& _targetImage;
};
