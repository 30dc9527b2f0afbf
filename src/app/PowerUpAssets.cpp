/*
 * Ties the power-ups to their currencies and sets up their remotely configured values, which
 * Register then enables and adds to the persisted variables.
 */
#include "app/PowerUpAssets.hpp"

#include "app/CurrencyAssets.hpp"
#include "framework/storage/PersistedVariables.hpp"

namespace app {

using Kestrion::Tallyworks::Board::PowerUp::PowerUpType;

// The power-ups and the table keep addresses of members of this object, so it must stay where it
// was constructed.
PowerUpAssets::PowerUpAssets(CurrencyAssets& currencies, const engine::Resources& resources,
                             const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch)
    : hammer(&currencies.hammers, &hammerStatusChanged), swap(&currencies.swaps, &swapStatusChanged),
      hammerPrices(kHammerPriceListKey, PowerUpPriceList::Load(resources, kHammerPriceListTable),
                   remoteConfig, onFetch),
      watchAdForPower(kWatchAdForPowerKey, false, remoteConfig, onFetch) {
    powerUps._data = {{PowerUpType::Hammer, &hammer}, {PowerUpType::SwapBlocks, &swap}};
}

// Each variable is enabled before it is added.
void PowerUpAssets::Register(PersistedVariables& variables) {
    hammerPrices.OnEnable();
    variables.Add(hammerPrices);
    watchAdForPower.OnEnable();
    variables.Add(watchAdForPower);
}

} // namespace app
