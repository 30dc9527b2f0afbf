#pragma once

#include "engine/ui/Button.hpp"

class UISystem;

// A button that goes back one step in the UI history.
class UIButton_Back : public engine::ui::Button {
public:
    explicit UIButton_Back(UISystem& uiSystem);

private:
    void GoBack();

    UISystem& _uiSystem;
};
