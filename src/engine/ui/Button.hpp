#pragma once

#include "engine/Callback.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine::ui {

// Raises onClick when pressed and released over its object while interactable (its
// own flag and every canvas group above).
class Button : public UIBehaviour, public IPointerClickHandler {
public:
    Event<>& OnClick() { return _onClick; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool IsInteractable() const;

    void OnPointerClick(PointerEventData& data) override;

private:
    Event<> _onClick;
    bool _interactable = true;
};

} // namespace engine::ui
