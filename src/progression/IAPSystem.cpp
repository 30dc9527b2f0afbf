/*
 * Runs store purchases one at a time and turns each answer into a success or failure event.
 * PurchaseItem numbers the purchase, starts a time-out and asks the store; whichever of the answer
 * and the time-out comes first ends the wait. A success that arrives after the time-out is still
 * counted and announced, while a late failure is only logged. Callbacks check a weak pointer
 * first, because the store or the scheduler may call after this system is gone.
 */
#include "progression/IAPSystem.hpp"

#include "engine/Engine.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <utility>

IAPSystem::IAPSystem(Wiring wiring, std::string name)
    : KestrionSystem(std::move(name)), _wiring(std::move(wiring)) {}

IAPSystem::~IAPSystem() {
    _timeOut.Cancel();
}

void IAPSystem::Register(KestrionSystemsRegistry& registry, Wiring wiring) {
    registry.RegisterSystem(std::string(kSystemName), [wiring](const std::string& name) {
        return std::make_unique<IAPSystem>(wiring, name);
    });
}

void IAPSystem::Initialize() {
    KestrionSystem::Initialize();
    // Without a store the system still reports itself initialized, so whatever waits for it can go
    // on.
    if (_wiring.store == nullptr) {
        MarkInitialized();
        return;
    }
    std::vector<platform::ProductDefinition> products =
        _wiring.products ? _wiring.products() : decltype(products){};
    _wiring.store->Initialize(std::move(products),
                              [this, alive = std::weak_ptr<bool>(_alive)](bool succeeded) {
                                  if (alive.expired()) {
                                      return;
                                  }
                                  if (!succeeded) {
                                      // The shop then shows no prices and every purchase fails; the game goes
                                      // on.
                                      IAPLogger::Warn("the store did not start");
                                  }
                                  MarkInitialized();
                              });
}

void IAPSystem::Reset() {
    KestrionSystem::Reset();
    _timeOut.Cancel();
    // A purchase still running is no longer waited on: its late success is still announced, its
    // failure is not.
    _pending.reset();
}

void IAPSystem::PurchaseItem(const std::string& code) {
    // A refused request raises the failure event but leaves the running purchase and its time-out
    // untouched.
    if (_wiring.store == nullptr || _pending.has_value()) {
        IAPLogger::Warn(_pending ? "a purchase is already running; " + code + " is not started"
                                 : "no store; " + code + " cannot be bought");
        RaiseFailed();
        return;
    }
    // The number lets a late callback be told apart from the purchase now running. If purchase 1
    // timed out and 2 is waiting, an answer to 1 does not end the wait for 2.
    const unsigned purchase = ++_purchases;
    _pending = purchase;
    if (engine::Engine* engine = engine::Engine::Current()) {
        _timeOut = engine->GetScheduler().CallLater(
            _wiring.purchaseTimeoutSeconds,
            [this, purchase, alive = std::weak_ptr<bool>(_alive)] {
                if (!alive.expired()) {
                    OnTimeOut(purchase);
                }
            },
            engine::TimeMode::Unscaled);
    }
    // The pending number and the time-out are set before this call, so a store that answers from
    // inside it is handled like any other.
    _wiring.store->Purchase(
        code, [this, purchase, alive = std::weak_ptr<bool>(_alive)](const platform::PurchaseResult& result) {
            if (!alive.expired()) {
                OnPurchaseResult(result, purchase);
            }
        });
}

void IAPSystem::OnPurchaseResult(const platform::PurchaseResult& result, unsigned purchase) {
    const bool waitedOn = _pending == purchase;
    if (waitedOn) {
        // Cleared before any event is raised, so a listener can start the next purchase from its
        // handler.
        _pending.reset();
        _timeOut.Cancel();
    }
    if (!result.succeeded) {
        IAPLogger::Info("purchase of " + result.code + " failed: " + result.reason);
        // A late failure was already reported by the time-out.
        if (waitedOn) {
            RaiseFailed();
        }
        return;
    }
    // Revenue is added before the success event, so its listeners read the new total. A product
    // the store does not know adds 0.
    if (_wiring.totalRevenue != nullptr) {
        _wiring.totalRevenue->SetValue(_wiring.totalRevenue->Value() +
                                       static_cast<float>(GetCost(result.code)));
    }
    if (_wiring.purchaseSucceeded != nullptr) {
        _wiring.purchaseSucceeded->Invoke(result.code);
    }
}

void IAPSystem::OnTimeOut(unsigned purchase) {
    // Ignores a time-out whose purchase was already answered or reset.
    if (_pending != purchase) {
        return;
    }
    _pending.reset();
    IAPLogger::Warn("the store did not answer a purchase in time");
    RaiseFailed();
}

void IAPSystem::RaiseFailed() const {
    if (_wiring.purchaseFailed != nullptr) {
        _wiring.purchaseFailed->Invoke();
    }
}

double IAPSystem::GetCost(std::string_view code) const {
    const platform::ProductInfo* product = _wiring.store != nullptr ? _wiring.store->Product(code) : nullptr;
    return product != nullptr ? product->price : 0.0;
}

// Gives an empty string when there is no store or it does not know the code.
std::string IAPSystem::GetLocalizedPriceString(std::string_view code) const {
    const platform::ProductInfo* product = _wiring.store != nullptr ? _wiring.store->Product(code) : nullptr;
    return product != nullptr ? product->localizedPrice : std::string();
}

std::string IAPSystem::GetCurrencyCode(std::string_view code) const {
    const platform::ProductInfo* product = _wiring.store != nullptr ? _wiring.store->Product(code) : nullptr;
    return product != nullptr ? product->currencyCode : std::string();
}
