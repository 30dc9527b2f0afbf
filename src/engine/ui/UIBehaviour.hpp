#pragma once

#include "engine/Component.hpp"

namespace engine::ui {

class RectTransform;

// Base of every UI component. Its rect transform keeps a list of the UI parts on its
// object so that drawing and ray casts need no per-frame component searches; waking
// and destruction tell it to refresh that list.
class UIBehaviour : public Component {
public:
    // The rect transform on the same object; null when the object has none.
    RectTransform* Rect() const;
    // Awake has run and the part has not been destroyed.
    bool Registered() const { return _registered; }

protected:
    void Awake() override;
    void OnDestroy() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    bool _registered = false;
};

} // namespace engine::ui
