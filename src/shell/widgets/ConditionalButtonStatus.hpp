#pragma once

#include "engine/Component.hpp"

class ReactiveCondition;

namespace engine::ui {
class Button;
}

// A button that can be pressed exactly while its condition holds.
class ConditionalButtonStatus : public engine::Component {
public:
    ConditionalButtonStatus(engine::ui::Button& button, ReactiveCondition& condition);

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void UpdateStatus();

    engine::ui::Button& _button;
    ReactiveCondition& _condition;
};
