#pragma once

#include "shell/ui/UIBehaviour_Component.hpp"

class SimpleTimerWithOffset;

namespace engine {
class SceneObject;
}

// Which of two contents shows: the offer to remove ads while no ad-free period runs, the
// note that ads are off for now while one does.
class UI_RemoveAdsContentHandler : public UIBehaviour_Component {
public:
    // Either container may be missing.
    UI_RemoveAdsContentHandler(SimpleTimerWithOffset& noAdsTimer, engine::SceneObject* removeAdsContainer,
                               engine::SceneObject* adsTemporarilyRemovedContainer);

    void Activated() override;
    void Deactivated() override;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Refresh();

    SimpleTimerWithOffset& _noAdsTimer;
    engine::SceneObject* _removeAdsContainer;
    engine::SceneObject* _adsTemporarilyRemovedContainer;
};
