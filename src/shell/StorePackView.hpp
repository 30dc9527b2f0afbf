#pragma once

#include "shell/ui/UIBehaviour_Component.hpp"

#include <string>

namespace Kestrion::Tallyworks::UI {

// A pack shown in the store, as the store screen sees it: the code a purchase reports and
// the place its bought diamonds fly from. The shop's pack views derive from it.
class StorePackView : public UIBehaviour_Component {
public:
    virtual std::string PackCode() const = 0;
    // The store's recycled list tells a pack view which line of the list it now shows.
    virtual void SetIndex(int index) = 0;

protected:
    unsigned Updates() const override { return kNoUpdates; }
};

} // namespace Kestrion::Tallyworks::UI
