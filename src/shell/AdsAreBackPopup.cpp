/*
 * Raises a flag each time the popup opens, after the base class has done its own opening work;
 * without a wired flag it just opens.
 */
#include "shell/AdsAreBackPopup.hpp"

#include "framework/variables/TypedVariables.hpp"

#include <utility>

namespace Kestrion::Tallyworks::UI {

AdsAreBackPopup::AdsAreBackPopup(UIBehaviourSettings settings, BoolVariable* adsAreBackShown)
    : GenericQueueablePopup(std::move(settings)), _adsAreBackShown(adsAreBackShown) {}

void AdsAreBackPopup::OnOpened() {
    GenericQueueablePopup::OnOpened();
    if (_adsAreBackShown != nullptr) {
        _adsAreBackShown->SetValue(true);
    }
}

} // namespace Kestrion::Tallyworks::UI
