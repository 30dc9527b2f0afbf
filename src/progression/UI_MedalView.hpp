#pragma once

#include "shell/ui/UIBehaviour_Component.hpp"

namespace engine::ui {
class RectTransform;
}

namespace Kestrion::Tallyworks::UI {

// One level's medal on screen.
// To be completed: this form keeps the level it was asked to draw; the medal's sprites join
// with the medals.
class UI_MedalView : public UIBehaviour_Component {
public:
    // Draws the medal of a 0-based level.
    void ReloadView(int level) { _shownLevel = level; }
    // The level drawn last; -1 before the first.
    int ShownLevel() const { return _shownLevel; }
    engine::ui::RectTransform* RectTransform() const;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    int _shownLevel = -1;
};

} // namespace Kestrion::Tallyworks::UI
