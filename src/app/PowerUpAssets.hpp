#pragma once

#include "board/powerup/HammerPowerUp.hpp"
#include "board/powerup/PowerUpsVariable.hpp"
#include "board/powerup/SwapBlocksPowerUp.hpp"
#include "framework/events/EventAsset.hpp"
#include "progression/PowerUpPriceVariable_Configurable.hpp"
#include "shell/ui/UIStatePopup.hpp"

class PersistedVariables;

namespace engine {
class Resources;
}
namespace platform {
class IRemoteConfigService;
}

namespace app {

class CurrencyAssets;

// The two power-ups the board offers, paid from the currencies' owned counts, with their
// status events, the hammer's price tiers and the overlay's state. Made by the composition
// root after the currencies, so it outlives every scene.
class PowerUpAssets {
public:
    // The remote key of the hammer's tier table and its designers' file under tables/.
    static constexpr const char* kHammerPriceListKey = "hammer_price_list";
    static constexpr const char* kHammerPriceListTable = "HammerPriceList";

    PowerUpAssets(CurrencyAssets& currencies, const engine::Resources& resources,
                  const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch);
    PowerUpAssets(const PowerUpAssets&) = delete;
    PowerUpAssets& operator=(const PowerUpAssets&) = delete;

    void Register(PersistedVariables& variables);

    BoolEvent hammerStatusChanged;
    BoolEvent swapStatusChanged;
    Kestrion::Tallyworks::Board::PowerUp::HammerPowerUp hammer;
    Kestrion::Tallyworks::Board::PowerUp::SwapBlocksPowerUp swap;
    Kestrion::Tallyworks::Board::PowerUp::PowerUpsVariable powerUps;
    PowerUpPriceVariable_Configurable hammerPrices;
    // The overlay over the board while a power-up is chosen.
    UIStatePopup usePowerUp{"UsePowerUp", nullptr};
};

} // namespace app
