#include "app/StarterPackAssets.hpp"

#include "app/ShellAssets.hpp"
#include "framework/storage/PersistedVariables.hpp"

namespace app {
namespace {

// Two days from the first open, one purchase at most; a player who never paid sees it
// again three days after a window ended.
constexpr int kDurationHours = 48;
constexpr int kMaxPurchases = 1;
constexpr int kReopenDays = 3;
// The popup comes with the unlock of 1024 and then of every third block (8192, 65536,
// ...): met early, then seldom enough not to nag.
constexpr int kMinBlockUnlocked = 10;
constexpr int kPopupFrequency = 3;

} // namespace

StarterPackAssets::StarterPackAssets(const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch,
                                     ShellAssets& shell,
                                     Kestrion::Tallyworks::Analytics::LongVariable& firstOpenTimestamp)
    : duration("starter_pack_duration", kDurationHours, remoteConfig, onFetch),
      active("starter_pack_active", true, remoteConfig, onFetch),
      crazyDealMinBlockUnlocked("crazy_deal_min_block_unlocked", kMinBlockUnlocked, remoteConfig, onFetch),
      crazyDealPopupFrequency("crazy_deal_popup_frequency", kPopupFrequency, remoteConfig, onFetch),
      maxPurchase("StarterPackMaxPurchase", kMaxPurchases), frequency("StarterPackFrequency", kReopenDays),
      handler({.popupRule = {shell.currentUnlockedBlock, crazyDealMinBlockUnlocked, crazyDealPopupFrequency},
               .firstOpenTimestamp = firstOpenTimestamp,
               .starterPackDuration = duration,
               .starterPackActive = active,
               .starterPackPurchasesCount = purchasesCount,
               .starterPackMaxPurchase = maxPurchase,
               .starterPackFrequency = frequency,
               .iapRevenue = iapRevenue,
               .starterPackStartTimestamp = startTimestamp}) {}

void StarterPackAssets::Register(PersistedVariables& variables) {
    const auto add = [&variables](auto& variable) {
        variable.OnEnable();
        variables.Add(variable);
    };
    add(duration);
    add(active);
    add(crazyDealMinBlockUnlocked);
    add(crazyDealPopupFrequency);
    add(purchasesCount);
    add(maxPurchase);
    add(frequency);
    add(startTimestamp);
    add(iapRevenue);
}

} // namespace app
