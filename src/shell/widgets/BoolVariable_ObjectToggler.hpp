/*
 * Drives the active state of one object from a flag that can be inverted.
 */
#pragma once

#include "engine/SceneObject.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/widgets/VariableBehaviour.hpp"

// Shows an object exactly while a flag differs from `invert`.
class BoolVariable_ObjectToggler : public VariableBehaviour<BoolVariable, bool> {
public:
    BoolVariable_ObjectToggler(BoolVariable& variable, engine::SceneObject& object, bool invert = false)
        : VariableBehaviour(variable), _invert(invert), _object(object) {}

protected:
    // With invert true, a true flag gives true != true, which is false, and the object is hidden.
    void Behave() override { _object.SetActive(Value() != _invert); }

private:
    bool _invert;
    engine::SceneObject& _object;
};
