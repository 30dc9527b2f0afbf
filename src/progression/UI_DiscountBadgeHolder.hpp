#pragma once

#include "shell/ui/UIBehaviour_Component.hpp"

class IntVariable;
class StarterPackHandler;

namespace engine {
class SceneObject;
}

// The badge that tells of the open starter-pack offer: shown exactly while the offer is
// open, as its screen opens, at every purchase and whenever anything else checks it.
class UI_DiscountBadgeHolder : public UIBehaviour_Component {
public:
    UI_DiscountBadgeHolder(StarterPackHandler& starterPackHandler, IntVariable& starterPackPurchasesCount,
                           engine::SceneObject& container);

    void Activated() override;
    void Deactivated() override;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    void ReEvaluate();
    void SetContainer(bool open);

    StarterPackHandler& _starterPackHandler;
    IntVariable& _starterPackPurchasesCount;
    engine::SceneObject& _container;
};
