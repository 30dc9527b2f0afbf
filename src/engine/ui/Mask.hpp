#pragma once

#include "engine/ui/UIBehaviour.hpp"

namespace engine::ui {

// Clips the children of its object to its rect (the axis-aligned screen bounds when
// rotated), for drawing and for ray casts alike. The object's own graphics are drawn
// unclipped unless showMaskGraphic is off, which hides them.
class Mask : public UIBehaviour {
public:
    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool show) { _showMaskGraphic = show; }

private:
    bool _showMaskGraphic = true;
};

} // namespace engine::ui
