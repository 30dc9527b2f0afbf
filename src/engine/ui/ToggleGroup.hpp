#pragma once

#include "engine/ui/UIBehaviour.hpp"

#include <vector>

namespace engine::ui {

class Toggle;

// At most one of its toggles is on; without allowSwitchOff the one that is on cannot
// be clicked off.
class ToggleGroup : public UIBehaviour {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    const std::vector<Toggle*>& Toggles() const { return _toggles; }

protected:
    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void TurnedOn(Toggle& toggle);

    bool _allowSwitchOff = false;
    std::vector<Toggle*> _toggles;
};

} // namespace engine::ui
