#pragma once

#include "board/powerup/HammerPowerUp.hpp"
#include "board/powerup/PowerUpsVariable.hpp"
#include "board/powerup/SwapBlocksPowerUp.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"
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
    // The remote switch between the swap that also takes a video and the one paid in
    // diamonds alone.
    static constexpr const char* kWatchAdForPowerKey = "watch_ad_for_power";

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
    // On: the power-up bar shows its buttons without a video.
    BoolVariable_Configurable watchAdForPower;
    // The overlay over the board while a power-up is chosen.
    UIStatePopup usePowerUp{"UsePowerUp", nullptr};
};

} // namespace app
