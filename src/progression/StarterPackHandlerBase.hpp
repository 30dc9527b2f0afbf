#pragma once

#include "engine/Trackable.hpp"

class IntVariable;

// The rules of a timed offer as the popup queue and the shop's views ask for them.
class StarterPackHandlerBase : public engine::Trackable {
public:
    struct PopupRule {
        // The block being celebrated, set by the popup queue before it asks.
        IntVariable& currentUnlockedBlock;
        IntVariable& crazyDealMinBlockUnlocked;
        // 0: only at the minimum block; -1: at every block from it up; else every f-th.
        IntVariable& crazyDealPopupFrequency;
    };

    explicit StarterPackHandlerBase(PopupRule popupRule) : _popupRule(popupRule) {}
    ~StarterPackHandlerBase() override = default;

    virtual bool IsActive() = 0;
    // Whether the unlock being shown brings the offer's popup along.
    virtual bool CanShowStarterPackPopup();

private:
    PopupRule _popupRule;
};
