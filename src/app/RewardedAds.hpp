#pragma once

#include "board/powerup/BuyPowerUpOrWatchAdButton.hpp"

namespace app {

class GameRoot;

// The rewarded videos of the ads system, for the screens that offer one; never ready
// without the ads system in the start-up sequence.
Kestrion::Tallyworks::UI::BuyPowerUpOrWatchAdButton::RewardedAds RewardedAdsOf(GameRoot& root);

} // namespace app
