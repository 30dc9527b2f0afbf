#pragma once

#include "framework/variables/TypedVariables.hpp"
#include "shell/widgets/VariableBehaviour.hpp"

#include <vector>

namespace engine {
class SceneObject;
}

// Shows one set of objects while a flag is true and another while it is false.
class BoolVariable_MultipleObjectesToggler : public VariableBehaviour<BoolVariable, bool> {
public:
    BoolVariable_MultipleObjectesToggler(BoolVariable& variable,
                                         std::vector<engine::SceneObject*> objectsToEnable,
                                         std::vector<engine::SceneObject*> objectsToDisable);

protected:
    void Behave() override;

private:
    std::vector<engine::SceneObject*> _objectsToEnable;
    std::vector<engine::SceneObject*> _objectsToDisable;
};
