#pragma once

#include "engine/Callback.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine::ui {

class Graphic;
class ToggleGroup;

// An on/off switch flipped by a click. Its graphic (a check mark) is enabled while on.
// In a group, turning one on turns the others off.
class Toggle : public UIBehaviour, public IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return _onValueChanged; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    Graphic* GetGraphic() const { return _graphic; }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* GetGroup() const { return _group; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    void Apply(bool on, bool notify);

    bool _isOn = false;
    bool _interactable = true;
    Graphic* _graphic = nullptr;
    ToggleGroup* _group = nullptr;
    Event<bool> _onValueChanged;
};

} // namespace engine::ui
