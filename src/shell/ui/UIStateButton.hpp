#pragma once

#include "engine/ui/Button.hpp"

class UIStateBase;

// A button that makes its state current.
class UIStateButton : public engine::ui::Button {
public:
    explicit UIStateButton(UIStateBase& state);

private:
    void ActivateState();

    UIStateBase& _state;
};
