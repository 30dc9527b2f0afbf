#pragma once

#include "engine/WeakRef.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

#include <functional>

class BoolVariable;

namespace engine {
class SceneObject;
}

// The remove-ads offer: shown while ads can still be bought away, the offer is switched
// on remotely and its pack is on sale; it goes the moment ads are bought away.
class UI_RemoveAdsHandler : public UIBehaviour_Component {
public:
    struct Parts {
        BoolVariable& boughtNoAds;
        // Remote: the remove-ads offer is enabled.
        BoolVariable& noAdsActive;
        // Whether the remove-ads pack is on sale; none: it is.
        std::function<bool()> removeAdsPackActive;
        engine::SceneObject& noAdsContainer;
    };

    explicit UI_RemoveAdsHandler(Parts parts);

    void Activated() override;
    virtual bool IsActive() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Refresh();

    Parts _parts;
};
