#pragma once

#include "engine/Math.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine::ui {

// Keeps its rect on the screen's safe area (clear of notches and rounded corners) by
// setting its anchors every frame; put it on a full-screen child of a root canvas.
class SafeArea : public UIBehaviour {
public:
    void Apply();

protected:
    void Awake() override;
    void LateUpdate() override { Apply(); }
    unsigned Updates() const override { return kLateUpdate; }
};

} // namespace engine::ui
