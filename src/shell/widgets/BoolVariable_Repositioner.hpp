#pragma once

#include "engine/Math.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/widgets/VariableBehaviour.hpp"

// Puts a rect at one place while a flag is true and at another while it is false: its
// anchored position (x and y of the places) with `anchored`, else its local position.
// The default away place is far off screen.
class BoolVariable_Repositioner : public VariableBehaviour<BoolVariable, bool> {
public:
    struct Places {
        engine::Vector3 active{0, 0, 0};
        engine::Vector3 inactive{10000, 10000, 10000};
        bool anchored = false;
    };

    BoolVariable_Repositioner(BoolVariable& variable, engine::ui::RectTransform& targetTransform,
                              Places places)
        : VariableBehaviour(variable), _targetTransform(targetTransform), _places(places) {}

protected:
    void Behave() override {
        const engine::Vector3 place = Value() ? _places.active : _places.inactive;
        if (_places.anchored) {
            _targetTransform.SetAnchoredPosition({place.x, place.y});
        } else {
            _targetTransform.SetLocalPosition(place);
        }
    }

private:
    engine::ui::RectTransform& _targetTransform;
    Places _places;
};
