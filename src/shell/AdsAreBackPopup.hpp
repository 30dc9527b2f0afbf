#pragma once

#include "shell/GenericQueueablePopup.hpp"

class BoolVariable;

namespace Kestrion::Tallyworks::UI {

// Tells the player that ads run again; remembers that the news was given.
class AdsAreBackPopup : public GenericQueueablePopup {
public:
    AdsAreBackPopup(UIBehaviourSettings settings, BoolVariable* adsAreBackShown);

    void OnOpened() override;

private:
    BoolVariable* _adsAreBackShown;
};

} // namespace Kestrion::Tallyworks::UI
