/*
 * Turns the designers' pack file into pack objects and links them with the diamonds, the storage
 * and the purchase system. The constructor builds the packs and passes each one to SellPack, which
 * keeps a pointer in the sale list; Configure, UpdateProcessor and Products all walk that list.
 * The purchase system does not exist yet at that point, so the packs start with a null one and
 * Configure fills it in. Register and RegisterSystem hand out pointers to members of this object,
 * and the system asks for the product list through a callback.
 */
#include "app/ShopAssets.hpp"

#include "engine/Resources.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/storage/PersistedVariables.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "platform/DataFolder.hpp"
#include "platform/InvariantFormat.hpp"
#include "platform/Json.hpp"
#include "platform/Settings.hpp"
#include "progression/IAPSystem.hpp"

#include <utility>

namespace app {
namespace {

constexpr const char* kPacksFile = "shop/ShopPacks.json";

// Runs in the constructor's initialiser list, before any other member is built, so it works from
// its two arguments alone.
platform::LocalStoreSettings StoreSettings(const platform::Settings& settings,
                                           const platform::DataFolder& dataFolder) {
    platform::LocalStoreSettings store;
    store.answer = platform::ReadStoreAnswer(settings.GetString(ShopAssets::kAnswerSetting, "ask"));
    store.currencyCode = settings.GetString(ShopAssets::kCurrencySetting, "USD");
    store.file = dataFolder.File(platform::LocalStoreService::kFileName);
    return store;
}

// The designers' packs; none when the file is unusable, which is logged.
platform::OrderedJson LoadPacks(const engine::Resources& resources) {
    const std::optional<std::string> text = resources.LoadText(kPacksFile);
    std::optional<platform::OrderedJson> json =
        text ? platform::ParseJson<platform::OrderedJson>(*text) : std::nullopt;
    // Missing text, text that does not parse and a root that is not an object end the same way: an
    // empty object, in which each later lookup finds nothing, so the constructor needs no failure
    // branch.
    if (!json || !json->is_object()) {
        IAPLogger::Error(std::string(kPacksFile) + " does not read; the shop sells nothing");
        return platform::OrderedJson::object();
    }
    return std::move(*json);
}

// A string member comes back as it is, any other value as compact JSON text, so a record may be
// written either as quoted text or as a nested object: {"a": 1} gives {"a":1}. A missing member
// gives an empty string.
std::string Member(const platform::OrderedJson& entry, const char* name) {
    const auto found = entry.find(name);
    if (found == entry.end()) {
        return {};
    }
    return found->is_string() ? found->get<std::string>() : platform::DumpCompact(*found);
}

} // namespace

// The store is declared before the wiring and so is built first, while the parameter still holds
// its values; swapping the two declarations would read it after the move. The body uses the
// member, since the parameter has been moved from.
ShopAssets::ShopAssets(Wiring wiring)
    : store(StoreSettings(wiring.settings, wiring.dataFolder), wiring.runLater), _wiring(std::move(wiring)) {
    const platform::OrderedJson packs = LoadPacks(_wiring.resources);
    // A list that is absent or is not an array counts as empty. The array is returned by value,
    // and the range-for keeps it alive while its entries are read.
    const auto entries = [&packs](const char* name) {
        const auto found = packs.find(name);
        return found != packs.end() && found->is_array() ? *found : platform::OrderedJson::array();
    };
    for (const platform::OrderedJson& entry : entries("currencyPacks")) {
        // Each pack has its own allocation, so growth of the vector leaves the pointers in the
        // sale list valid.
        auto& pack = currencyPacks.emplace_back(std::make_unique<IAP_SimplePackConfigurable>(
            Member(entry, "configName"), _wiring.remoteConfig, _wiring.onFetch));
        pack->Serialized_Load(Member(entry, "record"));
        SellPack(*pack);
    }
    for (const platform::OrderedJson& entry : entries("noAdsDaysPacks")) {
        auto& pack = noAdsDaysPacks.emplace_back(std::make_unique<IAP_PackWithNoAdsConfigurable>(
            Member(entry, "configName"), _wiring.remoteConfig, _wiring.onFetch, purchaseSucceeded,
            _wiring.noAdsHandler));
        pack->Serialized_Load(Member(entry, "record"));
        SellPack(*pack);
    }
    if (const auto found = packs.find("removeAdsPack"); found != packs.end() && found->is_object()) {
        removeAdsPack = std::make_unique<IAP_SimplePackConfigurable>(Member(*found, "configName"),
                                                                     _wiring.remoteConfig, _wiring.onFetch);
        removeAdsPack->Serialized_Load(Member(*found, "record"));
        SellPack(*removeAdsPack);
    }
    _wiring.diamonds.SetPurchaseSucceededEvent(&purchaseSucceeded);
    _wiring.diamonds.SetNoAdsBought(&_wiring.boughtNoAds);
    _wiring.diamonds.SetIsPackProcessor(true);
}

// The diamonds outlive the purchase event they listen to, which goes with this object.
ShopAssets::~ShopAssets() {
    _wiring.diamonds.OnDisable();
}

// The list keeps a plain pointer, so the pack must outlive its use here. The system is null until
// Configure, which goes over the list again.
void ShopAssets::SellPack(IAPSystem_Pack& pack) {
    _onSale.push_back(&pack);
    pack.SetIAPSystem(_system);
    UpdateProcessor();
}

// Hands over the whole list anew instead of adding one entry, so the diamonds' list matches the
// sale list after each SellPack.
void ShopAssets::UpdateProcessor() {
    std::vector<const InventorySystem_Pack*> packs;
    packs.reserve(_onSale.size());
    for (const IAPSystem_Pack* pack : _onSale) {
        packs.push_back(&pack->Pack());
    }
    _wiring.diamonds.SetProductPacks(std::move(packs));
}

// Enables the packs this object owns; a pack that came from outside through SellPack is left to
// its owner.
void ShopAssets::Register(PersistedVariables& variables) {
    for (auto& pack : currencyPacks) {
        pack->OnEnable();
    }
    for (auto& pack : noAdsDaysPacks) {
        pack->OnEnable();
    }
    if (removeAdsPack) {
        removeAdsPack->OnEnable();
    }
    totalRevenue.OnEnable();
    variables.Add(totalRevenue);
}

void ShopAssets::RegisterSystem(KestrionSystemsRegistry& registry) {
    // The system receives addresses inside this object and a callback that captures it, so this
    // object must stay in place while the system uses them. The callback builds the list when
    // called and so includes packs put on sale after this line.
    IAPSystem::Register(registry, {.store = &store,
                                   .purchaseSucceeded = &purchaseSucceeded,
                                   .purchaseFailed = &purchaseFailed,
                                   .totalRevenue = &totalRevenue,
                                   .products = [this] { return Products(); }});
}

void ShopAssets::Configure(KestrionSystemsRegistry& registry) {
    // A system that is not found, or is of another type, leaves null here, and the packs are then
    // given null.
    _system = dynamic_cast<IAPSystem*>(registry.Find(IAPSystem::kSystemName));
    for (IAPSystem_Pack* pack : _onSale) {
        pack->SetIAPSystem(_system);
    }
}

// Every pack on sale, active or not: a pack a later fetch switches on still has a price.
std::vector<platform::ProductDefinition> ShopAssets::Products() const {
    std::vector<platform::ProductDefinition> products;
    for (const IAPSystem_Pack* pack : _onSale) {
        // A pack without a product code has nothing the store could be asked for.
        if (!pack->Code().empty()) {
            products.push_back({pack->Code(), pack->Type(), platform::DecimalOf(pack->PriceUSD())});
        }
    }
    return products;
}

} // namespace app
