#pragma once

#include "shell/ui/UIBehaviour_Component.hpp"

#include <functional>
#include <optional>

class BoolVariable;

// A pack's ad-free bonus line: shown while the pack grants ad-free days and ads have not
// been bought away for good.
class UI_TemporarilyNoAdsHandler : public UIBehaviour_Component {
public:
    // `packDaysNoAds` gives the days of the pack the line sits in, nothing when that is no
    // no-ads pack.
    UI_TemporarilyNoAdsHandler(BoolVariable& boughtNoAds, std::function<std::optional<int>()> packDaysNoAds);

    void Activated() override;
    void Deactivated() override;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Refresh();

    BoolVariable& _boughtNoAds;
    std::function<std::optional<int>()> _packDaysNoAds;
};
