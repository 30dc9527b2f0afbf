#include "app/AdsDisplayAssets.hpp"

#include "framework/storage/PersistedVariables.hpp"

namespace app {
namespace {

// An ad break once the game has reached a 128, every two minutes of play, paying five
// diamonds; from the third on, every three minutes.
InterstitialTriggerSettingsList DefaultTriggers() {
    return {.CurrentGameMinBlockUnlocked = 7, .Triggers = {{1, 120, 5}, {3, 180, 5}}};
}

} // namespace

AdsDisplayAssets::AdsDisplayAssets(const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch,
                                   BannerInputs banner)
    : interstitialAdsSettings("interstitial_ads_settings", DefaultTriggers(), remoteConfig, onFetch),
      interstitialAdsSettingsP2E("interstitial_ads_settings_p2e", DefaultTriggers(), remoteConfig, onFetch),
      // The first game shows no banner until a minute of play, 20 blocks and a 64.
      firstGameRequiredTime("first_game_banner_time", 60, remoteConfig, onFetch),
      firstGameRequiredBlocks("first_game_banner_blocks", 20, remoteConfig, onFetch),
      firstGameMinBlockUnlocked("first_game_banner_min_block", 6, remoteConfig, onFetch),
      // Audio ads from a 256 on.
      requiredBlockValueToEnableAudioAds("audio_ads_required_block", 8, remoteConfig, onFetch),
      showBannerCondition({.isFirstGame = banner.isFirstGame,
                           .gameplayTimePassed = banner.gameplayTimePassed,
                           .blocksRemoved = banner.blocksRemoved,
                           .currentMaxValueInGrid = banner.currentMaxValueInGrid,
                           .firstGameRequiredTime = &firstGameRequiredTime,
                           .firstGameRequiredBlocks = &firstGameRequiredBlocks,
                           .firstGameMinBlockUnlocked = &firstGameMinBlockUnlocked}) {}

void AdsDisplayAssets::Register(PersistedVariables& variables) {
    for (auto* variable : {&interstitialAdsSettings, &interstitialAdsSettingsP2E}) {
        variable->OnEnable();
        variables.Add(*variable);
    }
    for (auto* variable : {&firstGameRequiredTime, &firstGameRequiredBlocks, &firstGameMinBlockUnlocked,
                           &requiredBlockValueToEnableAudioAds}) {
        variable->OnEnable();
        variables.Add(*variable);
    }
    showBannerCondition.OnEnable();
}

} // namespace app
