/*
 * Sets up the power-ups' balances, prices and start amounts, and publishes the item registry
 * through the global Items instance. The constructor links each currency to its start amount and
 * to the shared start signal; Register then enables the variables and hands them to storage. The
 * destructor undoes the two links that reach outside the object: the global registry and the
 * diamonds.
 */
#include "app/CurrencyAssets.hpp"

#include "framework/storage/PersistedVariables.hpp"
#include "framework/storage/StorageSystem.hpp"

namespace app {
namespace {

// A new player can try each power-up once or twice before paying, and buy a first one with
// the diamonds they start with.
constexpr int kDiamondsStart = 100;
// Defaults passed along with the remote keys. At these prices 100 diamonds buy two hammers, or one
// swap with 25 left over.
constexpr int kHammerStart = 2;
constexpr int kSwapStart = 2;
constexpr int kHammerCost = 50;
constexpr int kSwapCost = 75;

} // namespace

CurrencyAssets::CurrencyAssets(Resource_HardCurrency& diamonds,
                               const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch)
    : diamondsStart("diamonds_start", kDiamondsStart, remoteConfig, onFetch),
      hammerStart("hammer_start", kHammerStart, remoteConfig, onFetch),
      hammerCost("hammer_cost", kHammerCost, remoteConfig, onFetch),
      swapStart("swap_start", kSwapStart, remoteConfig, onFetch),
      swapCost("swap_cost", kSwapCost, remoteConfig, onFetch), hammers("PlayerData_Hammers", 0, "hammer"),
      swaps("PlayerData_Swaps", 0, "swap"), diamondsItem(kDiamondsItem, &diamonds),
      hammerItem(kHammerItem, &hammers), swapItem(kSwapItem, &swaps), _diamonds(diamonds) {
    WireStart(diamonds, diamondsStart);
    WireStart(hammers, hammerStart);
    WireStart(swaps, swapStart);
    hammers.SetHardCurrency(&diamonds);
    hammers.SetCost(&hammerCost);
    swaps.SetHardCurrency(&diamonds);
    swaps.SetCost(&swapCost);
    items.SetItems({&diamondsItem, &hammerItem, &swapItem});
    Items::SetInstance(&items);
}

CurrencyAssets::~CurrencyAssets() {
    // Cleared only if it is still this registry, so one installed later by another object stays in
    // place.
    if (Items::Instance() == &items) {
        Items::SetInstance(nullptr);
    }
    // The diamonds outlive this object and its start signal.
    _diamonds.OnDisable();
}

void CurrencyAssets::WireStart(Resource_Currency& currency, IntVariable& start) {
    currency.SetOnSystemsInitialized(&systemsInitialized);
    currency.SetStart(&start);
    // Storage is looked up when the currency asks, not now, so SetStorageSystem may be called
    // after this wiring. Without a storage system the answer is false, the same as when no save
    // was loaded.
    currency.SetStorageSystem([this] { return _storage != nullptr && _storage->loaded(); });
}

void CurrencyAssets::Register(PersistedVariables& variables) {
    // Generic because the configurable integers and the currencies are different types. Each
    // variable is enabled before it is added, and the start amounts and prices come before the
    // currencies that use them. The diamonds are left out, as they are registered elsewhere.
    const auto add = [&variables](auto& variable) {
        variable.OnEnable();
        variables.Add(variable);
    };
    add(diamondsStart);
    add(hammerStart);
    add(hammerCost);
    add(swapStart);
    add(swapCost);
    add(hammers);
    add(swaps);
}

} // namespace app
