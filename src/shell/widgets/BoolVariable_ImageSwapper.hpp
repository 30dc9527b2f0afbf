/*
 * Chooses between two sprites for one image each time Behave runs.
 */
#pragma once

#include "engine/render/DrawList.hpp"
#include "engine/ui/Image.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/widgets/VariableBehaviour.hpp"

#include <utility>

// Shows one sprite while a flag is true and another while it is false.
class BoolVariable_ImageSwapper : public VariableBehaviour<BoolVariable, bool> {
public:
    BoolVariable_ImageSwapper(BoolVariable& variable, engine::ui::Image& targetImage,
                              engine::render::SpritePtr active, engine::render::SpritePtr inactive)
        : VariableBehaviour(variable), _targetImage(targetImage), _active(std::move(active)),
          _inactive(std::move(inactive)) {}

protected:
    void Behave() override { _targetImage.SetSprite(Value() ? _active : _inactive); }

private:
    // Held by reference, so the image must outlive this component.
    engine::ui::Image& _targetImage;
    // Both sprites are moved in and kept as members, so a flip only hands the image the other one.
    engine::render::SpritePtr _active;
    engine::render::SpritePtr _inactive;
};
