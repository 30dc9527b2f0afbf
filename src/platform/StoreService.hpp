#pragma once

#include "platform/AdsService.hpp"
#include "platform/AnalyticsRecordFile.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The store's kinds of product, numbered as the store and the pack records number them.
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// A product the game sells, as it asks the store for it: the store sets the price a real
// store client would show; the reference price only prices the desktop stand-in.
struct ProductDefinition {
    std::string code;
    ProductType type = ProductType::Consumable;
    double referencePrice = 0.0;
};

// A product as the store knows it.
struct ProductInfo {
    std::string code;
    ProductType type = ProductType::Consumable;
    double price = 0.0;
    // ISO 4217 ("USD").
    std::string currencyCode;
    // The price as the store shows it ("$4.99").
    std::string localizedPrice;
};

struct PurchaseResult {
    bool succeeded = false;
    std::string code;
    // Why it failed, for the log; empty on success.
    std::string reason;
};

// The phone store's purchase service: what a real store client implements. Callbacks run
// on the main thread, never inside the call that asked for them; none runs once the
// service is gone.
class IStoreService {
public:
    using InitCallback = std::function<void(bool succeeded)>;
    using PurchaseCallback = std::function<void(const PurchaseResult&)>;

    virtual ~IStoreService() = default;

    // Asks the store for the products; until it answers none is known.
    virtual void Initialize(std::vector<ProductDefinition> products, InitCallback done) = 0;
    // None for a product the store does not know.
    virtual const ProductInfo* Product(std::string_view code) const = 0;
    // One purchase; `done` comes exactly once.
    virtual void Purchase(const std::string& code, PurchaseCallback done) = 0;
};

struct LocalStoreSettings {
    enum class Answer { Ask, Succeed, Fail };
    // Ask: the player answers a confirmation card; Succeed or Fail: every purchase ends so
    // after the answer delay, with no card.
    Answer answer = Answer::Ask;
    std::chrono::milliseconds answerDelay{500};
    // The currency the stand-in prices in; its symbol when it has one.
    std::string currencyCode = "USD";
    // Normally DATA/store.jsonl; empty records in memory only.
    std::filesystem::path file;
};

// "ask", "succeed", "fail"; anything else asks.
LocalStoreSettings::Answer ReadStoreAnswer(std::string_view text);

// A desktop stand-in for the store that never charges anyone: it knows every product it
// is asked for at its reference price, and ends each purchase as its settings say, or
// with the player's answer on the confirmation card the game shows for it (without a
// card it fails). Each call is appended to a JSON-lines file, members in this order:
//   {"kind":"initialize","time":T}
//   {"kind":"purchase","time":T,"code":C,"price":P,"currency":U}
//   {"kind":"purchase_succeeded","time":T,"code":C}  {"kind":"purchase_failed","time":T,"code":C,"reason":R}
class LocalStoreService final : public IStoreService {
public:
    static constexpr std::string_view kFileName = "store.jsonl";
    // Shows the card for a purchase and calls `answer` once with the player's choice.
    using AskPlayer = std::function<void(const ProductInfo& product, std::function<void(bool buy)> answer)>;

    LocalStoreService(LocalStoreSettings settings, RunLater runLater);

    void SetAskPlayer(AskPlayer askPlayer) { _askPlayer = std::move(askPlayer); }

    void Initialize(std::vector<ProductDefinition> products, InitCallback done) override;
    const ProductInfo* Product(std::string_view code) const override;
    void Purchase(const std::string& code, PurchaseCallback done) override;

    // "$4.99", "€4.99", "£4.99", else "4.99 CHF".
    static std::string PriceText(double price, std::string_view currencyCode);

private:
    void Finish(const PurchaseResult& result, const PurchaseCallback& done);
    void Later(std::chrono::milliseconds delay, std::function<void()> work);

    LocalStoreSettings _settings;
    RunLater _runLater;
    AnalyticsRecordFile _file;
    AskPlayer _askPlayer;
    std::map<std::string, ProductInfo, std::less<>> _products;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// A store for tests: initialisation and purchases wait until the test answers them.
class FakeStoreService final : public IStoreService {
public:
    void Initialize(std::vector<ProductDefinition> products, InitCallback done) override;
    const ProductInfo* Product(std::string_view code) const override;
    void Purchase(const std::string& code, PurchaseCallback done) override;

    // Every product asked for becomes known at its reference price in `currencyCode`.
    void AnswerInitialize(bool succeeded, const std::string& currencyCode = "USD");
    // Answers the oldest pending purchase; false when none waits.
    bool AnswerPurchase(bool succeeded);
    std::size_t PendingPurchases() const { return _purchases.size(); }
    const std::vector<std::string>& PurchasesAsked() const { return _asked; }

private:
    struct Pending {
        std::string code;
        PurchaseCallback done;
    };
    std::vector<ProductDefinition> _definitions;
    std::vector<InitCallback> _init;
    std::map<std::string, ProductInfo, std::less<>> _products;
    std::vector<Pending> _purchases;
    std::vector<std::string> _asked;
};

} // namespace platform
