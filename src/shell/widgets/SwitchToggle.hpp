#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"

#include <functional>

class BoolVariable;
class IntVariable;
class UIStateBase;
class UISystem;

namespace engine::ui {
class Label;
class RectTransform;
class Toggle;
} // namespace engine::ui

namespace Kestrion::Utils {

// Which of the two variables the switch is bound to.
enum class ConnectedVariableType { Bool = 0, Int = 1 };

struct SwitchToggleSettings {
    engine::ui::Toggle* toggle = nullptr;
    engine::ui::Label* leftText = nullptr;
    engine::ui::Label* rightText = nullptr;
    // Text colours: the side that is not chosen, and each side while chosen.
    engine::Color disabledColor;
    engine::Color leftActiveColor;
    engine::Color rightActiveColor;
    // The sliding highlight behind the chosen side, with the offsets it keeps.
    engine::ui::RectTransform* activeStateTransform = nullptr;
    engine::Vector2 activeStateOffsetMin;
    engine::Vector2 activeStateOffsetMax;
    UISystem* uiSystem = nullptr;
    // Whenever this state becomes current the switch redraws from its variable, which
    // something else may have written meanwhile.
    UIStateBase* updateVisualsForState = nullptr;
    ConnectedVariableType connectedVarType = ConnectedVariableType::Bool;
    BoolVariable* connectedVariable = nullptr;
    // An int switch is on while its variable holds 0.
    IntVariable* connectedIntVariable = nullptr;
    std::function<void()> onClick;
};

// A two-sided switch bound to a variable: the left side is "on". Flipping it writes the
// variable at once, so what listens to it acts in the same frame's deferred notification.
class SwitchToggle : public engine::Component {
public:
    explicit SwitchToggle(SwitchToggleSettings settings);

    bool ConnectedVariable() const;
    void SetConnectedVariable(bool value);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void OnToggleValueChanged(bool on);
    void OnStateChanged(UIStateBase* state, bool isPopup);
    void UpdateVisuals(bool on);

    SwitchToggleSettings _settings;
};

} // namespace Kestrion::Utils
