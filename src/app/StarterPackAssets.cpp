#include "app/StarterPackAssets.hpp"

#include "app/ShellAssets.hpp"
#include "app/ShopAssets.hpp"
#include "engine/Resources.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/storage/PersistedVariables.hpp"
#include "platform/Json.hpp"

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

constexpr const char* kPacksFile = "shop/StarterPack.json";

// The designers' record of a pack and its remote key; none when the file does not read,
// which is logged: the pack then has nothing on sale until a remote record arrives.
struct PackEntry {
    std::string configName;
    std::string record;
};
PackEntry ReadPackEntry(const engine::Resources& resources, const char* name) {
    const std::optional<std::string> text = resources.LoadText(kPacksFile);
    const std::optional<platform::OrderedJson> json =
        text ? platform::ParseJson<platform::OrderedJson>(*text) : std::nullopt;
    const bool found = json && json->is_object() && json->contains(name) && (*json)[name].is_object() &&
                       (*json)[name].value("configName", platform::OrderedJson()).is_string() &&
                       (*json)[name].contains("record");
    if (!found) {
        IAPLogger::Error(std::string(kPacksFile) + " has no usable " + name, {"StarterPackAssets"});
        return {name, ""};
    }
    const platform::OrderedJson& entry = (*json)[name];
    return {entry["configName"].get<std::string>(), platform::DumpCompact(entry["record"])};
}

} // namespace

StarterPackAssets::StarterPackAssets(const engine::Resources& resources,
                                     const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch,
                                     ShellAssets& shell, ShopAssets& shop, NoAdsHandler& noAdsHandler,
                                     Kestrion::Tallyworks::Analytics::LongVariable& firstOpenTimestamp)
    : duration("starter_pack_duration", kDurationHours, remoteConfig, onFetch),
      active("starter_pack_active", true, remoteConfig, onFetch),
      crazyDealMinBlockUnlocked("crazy_deal_min_block_unlocked", kMinBlockUnlocked, remoteConfig, onFetch),
      crazyDealPopupFrequency("crazy_deal_popup_frequency", kPopupFrequency, remoteConfig, onFetch),
      maxPurchase("StarterPackMaxPurchase", kMaxPurchases), frequency("StarterPackFrequency", kReopenDays),
      pack(ReadPackEntry(resources, "starterPack").configName, remoteConfig, onFetch, shop.purchaseSucceeded,
           noAdsHandler, purchasesCount),
      fullPricePack(ReadPackEntry(resources, "fullPricePack").configName, remoteConfig, onFetch),
      handler({.popupRule = {shell.currentUnlockedBlock, crazyDealMinBlockUnlocked, crazyDealPopupFrequency},
               .firstOpenTimestamp = firstOpenTimestamp,
               .starterPackDuration = duration,
               .starterPackActive = active,
               .starterPackPurchasesCount = purchasesCount,
               .starterPackMaxPurchase = maxPurchase,
               .starterPackFrequency = frequency,
               .iapRevenue = shop.totalRevenue,
               .starterPackStartTimestamp = startTimestamp}) {
    pack.Serialized_Load(ReadPackEntry(resources, "starterPack").record);
    fullPricePack.Serialized_Load(ReadPackEntry(resources, "fullPricePack").record);
    // The store knows both products, so both have prices; only the pack has a buy button.
    shop.SellPack(pack);
    shop.SellPack(fullPricePack);
}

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
    pack.OnEnable();
    fullPricePack.OnEnable();
}

} // namespace app
