#pragma once

#include "framework/events/EventAsset.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/resources/ItemResource.hpp"
#include "framework/resources/Items.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"

class PersistedVariables;
class StorageSystem;

namespace platform {
class IRemoteConfigService;
}

namespace app {

// What the player owns and spends beyond the score: the power-ups' owned counts (bought
// with diamonds at a remote price per unit), the start balances a first run begins with,
// and the shipped item registry that reward lists and the bus's awards go through. The
// diamonds themselves stay with the player's progress; this wires their start balance.
// Made by the composition root before the systems, so the registry is installed by the
// time the inventory's bus adapter is made.
class CurrencyAssets {
public:
    // The keys of the shipped items, as reward lists and InventoryCommands name them.
    static constexpr const char* kDiamondsItem = "diamonds";
    static constexpr const char* kHammerItem = "hammer";
    static constexpr const char* kSwapItem = "swap";

    CurrencyAssets(Resource_HardCurrency& diamonds, const platform::IRemoteConfigService& remoteConfig,
                   BoolEvent* onFetch);
    CurrencyAssets(const CurrencyAssets&) = delete;
    CurrencyAssets& operator=(const CurrencyAssets&) = delete;
    // Uninstalls the registry and stops every currency listening to the start signal.
    ~CurrencyAssets();

    // Enables every variable and hands them to storage; before the storage system is made
    // and before the diamonds are enabled, so they hear the start signal too.
    void Register(PersistedVariables& variables);
    // Where the start balances learn whether this run found saved data; null (no storage
    // in the start-up sequence) gives them every run, as nothing lasts anyway.
    void SetStorageSystem(const StorageSystem* storage) { _storage = storage; }

    // Raised when every system has started: a first run then gets its start balances.
    SimpleEvent systemsInitialized;

    // Remote start balances and prices in diamonds per unit.
    IntVariable_Configurable diamondsStart;
    IntVariable_Configurable hammerStart;
    IntVariable_Configurable hammerCost;
    IntVariable_Configurable swapStart;
    IntVariable_Configurable swapCost;

    Resource_SoftCurrency hammers;
    Resource_SoftCurrency swaps;

    ItemResource diamondsItem;
    ItemResource hammerItem;
    ItemResource swapItem;
    Items items;

private:
    void WireStart(Resource_Currency& currency, IntVariable& start);

    Resource_HardCurrency& _diamonds;
    const StorageSystem* _storage = nullptr;
};

} // namespace app
