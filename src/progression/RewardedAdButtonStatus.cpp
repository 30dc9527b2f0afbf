#include "progression/RewardedAdButtonStatus.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/variables/TypedVariables.hpp"

namespace Kestrion::Tallyworks::UI {

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Ads::AdsEvents;

void RewardedAdButtonStatus::Activated() {
    UIBehaviour_Component::Activated();
    // A plain subscription, as the rewarded-ad button's: one replaying the last load would be
    // used up at once, and a video loading while the screen shows would never show the marker.
    if (Facade* bus = Facade::Instance()) {
        bus->AddSubscriber(AdsEvents::RewardedLoad, engine::Bind<&RewardedAdButtonStatus::Refresh>(this),
                           this);
    }
    if (_references.fakeRewardedAds != nullptr) {
        _references.fakeRewardedAds->Subscribe(engine::Bind<&RewardedAdButtonStatus::Refresh>(this));
    }
    Refresh();
}

void RewardedAdButtonStatus::Deactivated() {
    UIBehaviour_Component::Deactivated();
    if (Facade* bus = Facade::Instance()) {
        bus->RemoveSubscribers(AdsEvents::RewardedLoad, this);
    }
    if (_references.fakeRewardedAds != nullptr) {
        _references.fakeRewardedAds->Unsubscribe(engine::Bind<&RewardedAdButtonStatus::Refresh>(this));
    }
}

void RewardedAdButtonStatus::Refresh() {
    if (_references.targetObject != nullptr) {
        _references.targetObject->SetActive(RewardedAdReady(_references.ads, _references.fakeRewardedAds));
    }
    if (_references.layoutGroupContainer != nullptr) {
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_references.layoutGroupContainer);
    }
}

} // namespace Kestrion::Tallyworks::UI
