#pragma once

#include "analytics/LongVariable.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/IAP_PackConfigurableGeneric.hpp"
#include "progression/IAP_StarterPack.hpp"
#include "progression/StarterPackHandler.hpp"
#include "shell/ui/UIStatePopup.hpp"

class PersistedVariables;
class UISystem;

namespace engine {
class Resources;
}
namespace platform {
class IRemoteConfigService;
}

namespace app {

class ShopAssets;
struct ShellAssets;

// The starter pack's offer: its remote rules, the saved window start and purchases, the
// pack and the undiscounted product it is measured against (data/shop/StarterPack.json,
// each replaced by its remote record), the popup's state and the handler that decides.
// Made by the composition root after the shop, so they outlive every scene.
class StarterPackAssets {
public:
    StarterPackAssets(const engine::Resources& resources, const platform::IRemoteConfigService& remoteConfig,
                      BoolEvent* onFetch, ShellAssets& shell, ShopAssets& shop, NoAdsHandler& noAdsHandler,
                      Kestrion::Tallyworks::Analytics::LongVariable& firstOpenTimestamp);
    StarterPackAssets(const StarterPackAssets&) = delete;
    StarterPackAssets& operator=(const StarterPackAssets&) = delete;

    // Enables every variable and hands them to storage; before the storage system is made.
    void Register(PersistedVariables& variables);
    void Configure(UISystem& ui) { popup.SetSystem(&ui); }

    UIStatePopup popup{"StarterPackPopup", nullptr};

    IntVariable_Configurable duration;
    BoolVariable_Configurable active;
    IntVariable_Configurable crazyDealMinBlockUnlocked;
    IntVariable_Configurable crazyDealPopupFrequency;
    IntVariable purchasesCount{"PlayerData_StarterPackPurchasesCount", 0};
    IntVariable maxPurchase;
    IntVariable frequency;
    Kestrion::Tallyworks::Analytics::LongVariable startTimestamp{"PlayerData_StarterPackStartTimestamp", 0};

    IAP_StarterPack pack;
    IAP_SimplePackConfigurable fullPricePack;
    StarterPackHandler handler;
};

} // namespace app
