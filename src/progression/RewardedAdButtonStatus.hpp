#pragma once

#include "progression/RewardedAds.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

#include <utility>

class BoolVariable;

namespace engine {
class SceneObject;
}
namespace engine::ui {
class RectTransform;
}

namespace Kestrion::Tallyworks::UI {

// A marker shown exactly while a rewarded video is ready (or the developer switch fakes
// one), refreshed as its screen shows, as ads load and as the switch changes. A layout the
// marker sits in is rebuilt at once, so that its neighbours make room for it.
class RewardedAdButtonStatus : public UIBehaviour_Component {
public:
    struct References {
        RewardedAds ads;
        engine::SceneObject* targetObject = nullptr;
        engine::ui::RectTransform* layoutGroupContainer = nullptr;
        BoolVariable* fakeRewardedAds = nullptr;
    };

    explicit RewardedAdButtonStatus(References references) : _references(std::move(references)) {}

    void Activated() override;
    void Deactivated() override;
    void Refresh();

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    References _references;
};

} // namespace Kestrion::Tallyworks::UI
