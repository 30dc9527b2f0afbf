#pragma once

#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/StoreService.hpp"
#include "progression/DisplayedBalances.hpp"
#include "progression/IAP_PackConfigurableGeneric.hpp"
#include "progression/IAP_PackWithNoAdsConfigurable.hpp"

#include <memory>
#include <string>
#include <vector>

class KestrionSystemsRegistry;
class IAPSystem;
class NoAdsHandler;
class PersistedVariables;
class Resource_HardCurrency;

namespace engine {
class Resources;
}
namespace platform {
class DataFolder;
class Settings;
} // namespace platform

namespace app {

// The shop's data: the store service (a local stand-in), the purchase events, the packs
// on sale (from data/shop/ShopPacks.json, each replaced by its remote record), the total
// paid, and what the counters hold back while a bought pack flies in. The diamonds are
// the one path that pays a bought pack: they pay it when the store reports it, whatever
// screen is open. Made by the composition root before the variables are registered.
class ShopAssets {
public:
    // Settings: "store.answer" ("ask", the default: a confirmation card; "succeed";
    // "fail"), "store.currency" ("USD").
    static constexpr const char* kAnswerSetting = "store.answer";
    static constexpr const char* kCurrencySetting = "store.currency";

    struct Wiring {
        const platform::Settings& settings;
        const platform::DataFolder& dataFolder;
        platform::RunLater runLater;
        const engine::Resources& resources;
        const platform::IRemoteConfigService& remoteConfig;
        BoolEvent* onFetch = nullptr;
        NoAdsHandler& noAdsHandler;
        Resource_HardCurrency& diamonds;
        BoolVariable& boughtNoAds;
    };

    explicit ShopAssets(Wiring wiring);
    ~ShopAssets();

    // Enables the packs and hands the total paid to storage.
    void Register(PersistedVariables& variables);
    void RegisterSystem(KestrionSystemsRegistry& registry);
    // Ties the packs to the purchase service once the systems are made.
    void Configure(KestrionSystemsRegistry& registry);

    // Puts a pack on sale: the store is asked for its product and a purchase of it is paid.
    // Before the systems are configured.
    void SellPack(IAPSystem_Pack& pack);

    platform::LocalStoreService store;
    // The product code of every successful purchase.
    StringEvent purchaseSucceeded;
    SimpleEvent purchaseFailed;
    FloatVariable totalRevenue{"PlayerData_IAPTotalRevenue", 0.0f};
    DisplayedBalances displayedBalances;

    // The currency packs, in the store's order.
    std::vector<std::unique_ptr<IAP_SimplePackConfigurable>> currencyPacks;
    // Packs that bring ad-free days with their currency.
    std::vector<std::unique_ptr<IAP_PackWithNoAdsConfigurable>> noAdsDaysPacks;
    // Removes ads for good; none when the data names no such pack.
    std::unique_ptr<IAP_SimplePackConfigurable> removeAdsPack;

    IAPSystem* System() const { return _system; }

private:
    std::vector<platform::ProductDefinition> Products() const;
    void UpdateProcessor();

    Wiring _wiring;
    std::vector<IAPSystem_Pack*> _onSale;
    IAPSystem* _system = nullptr;
};

} // namespace app
