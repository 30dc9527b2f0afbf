#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine::ui {
class Label;
}

namespace Kestrion::Tallyworks::UI {

class RatePopupController;

// One star of the rate popup: full up to the selected one, empty after it.
class StarController : public engine::Component {
public:
    // The star is a glyph of `label`, drawn in one colour when empty and another when full.
    StarController(engine::Color emptyStar, engine::Color fullStar, engine::ui::Label& label)
        : _emptyStar(emptyStar), _fullStar(fullStar), _label(&label) {}

    void SetUp(RatePopupController* ratePopupController, int index);
    int Index() const { return _index; }
    // Full exactly when `selectedIndex` reaches this star.
    void Draw(int selectedIndex);
    // The star's button.
    void OnClick();

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::Color _emptyStar;
    engine::Color _fullStar;
    engine::ui::Label* _label;
    int _index = 0;
    RatePopupController* _ratePopupController = nullptr;
};

} // namespace Kestrion::Tallyworks::UI
