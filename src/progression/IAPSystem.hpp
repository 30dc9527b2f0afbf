#pragma once

#include "engine/Scheduler.hpp"
#include "framework/systems/KestrionSystem.hpp"
#include "platform/StoreService.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FloatVariable;
class KestrionSystemsRegistry;
class SimpleEvent;
class StringEvent;

// The game's side of the store: it asks the store for the packs' products when it starts,
// runs one purchase at a time and reports each as the purchase-succeeded event (with the
// product code) or the purchase-failed event. A purchase the store has not answered within
// the time-out is reported failed, so nothing waits on it for ever; should the store still
// report it bought later, the success is reported then, as the player has paid.
class IAPSystem : public KestrionSystem {
public:
    static constexpr std::string_view kSystemName = "IAPSystem";
    // Designer value: a store sheet the player has left open this long is given up on.
    static constexpr double kDefaultPurchaseTimeoutSeconds = 120.0;

    struct Wiring {
        platform::IStoreService* store = nullptr;
        StringEvent* purchaseSucceeded = nullptr;
        SimpleEvent* purchaseFailed = nullptr;
        // Persisted: what the player has paid in all, in the stores' prices.
        FloatVariable* totalRevenue = nullptr;
        // The products of the packs, read when the system starts.
        std::function<std::vector<platform::ProductDefinition>()> products;
        double purchaseTimeoutSeconds = kDefaultPurchaseTimeoutSeconds;
    };

    explicit IAPSystem(Wiring wiring, std::string name = std::string(kSystemName));
    ~IAPSystem() override;

    static void Register(KestrionSystemsRegistry& registry, Wiring wiring);

    void Initialize() override;
    void Reset() override;

    void PurchaseItem(const std::string& code);
    bool PurchasePending() const { return _pending.has_value(); }
    // 0 for a product the store does not know.
    double GetCost(std::string_view code) const;
    // Empty for a product the store does not know.
    std::string GetLocalizedPriceString(std::string_view code) const;
    std::string GetCurrencyCode(std::string_view code) const;

private:
    void OnPurchaseResult(const platform::PurchaseResult& result, unsigned purchase);
    void OnTimeOut(unsigned purchase);
    void RaiseFailed() const;

    Wiring _wiring;
    // The purchase the game waits on; a number per purchase tells a late answer apart.
    std::optional<unsigned> _pending;
    unsigned _purchases = 0;
    engine::DelayedCall _timeOut;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
