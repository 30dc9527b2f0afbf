/*
 * Draws one star in its full or empty colour and passes its click, with its index, to the popup
 * that set it up.
 */
#include "shell/StarController.hpp"

#include "engine/ui/Label.hpp"
#include "framework/logging/LogChannel.hpp"
#include "shell/RatePopupController.hpp"

namespace Kestrion::Tallyworks::UI {

void StarController::SetUp(RatePopupController* ratePopupController, int index) {
    _ratePopupController = ratePopupController;
    _index = index;
}

void StarController::Draw(int selectedIndex) {
    // With index 2 selected, stars 0, 1 and 2 are full and star 3 is empty.
    _label->SetColor(selectedIndex >= _index ? _fullStar : _emptyStar);
}

void StarController::OnClick() {
    if (_ratePopupController == nullptr) {
        UILogger::Error("RatePopupController reference is missing");
        return;
    }
    _ratePopupController->OnStarClicked(_index);
}

} // namespace Kestrion::Tallyworks::UI
