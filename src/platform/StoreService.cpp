/*
 * Plays a store on this machine: a product list built from the given definitions, and purchases
 * whose outcome comes from the settings or from a card shown to the player. Purchase records the
 * attempt, picks the outcome, and passes it through Later to Finish, which records the result and
 * calls back. Initialize must come first, because a code it did not list is answered as an unknown
 * product. The fake version decides nothing itself: it queues callbacks until the test calls an
 * Answer method.
 */
#include "platform/StoreService.hpp"

#include "platform/InvariantFormat.hpp"
#include "platform/Json.hpp"
#include "platform/PlatformLog.hpp"

#include <utility>

namespace platform {

// Any other text, including a differently cased "Succeed", means Ask, so it leads to the card and
// not to an automatic answer.
LocalStoreSettings::Answer ReadStoreAnswer(std::string_view text) {
    if (text == "succeed") {
        return LocalStoreSettings::Answer::Succeed;
    }
    if (text == "fail") {
        return LocalStoreSettings::Answer::Fail;
    }
    return LocalStoreSettings::Answer::Ask;
}

// _file is built from _settings.file because the parameter has been moved from by then, so
// _settings must be declared before _file.
LocalStoreService::LocalStoreService(LocalStoreSettings settings, RunLater runLater)
    : _settings(std::move(settings)), _runLater(std::move(runLater)), _file(_settings.file) {}

// Known currencies get a sign in front, others their code behind: 4.99 gives "$4.99" for USD and
// "4.99 CHF" for CHF.
std::string LocalStoreService::PriceText(double price, std::string_view currencyCode) {
    const std::string amount = FormatN(price, 2);
    if (currencyCode == "USD") {
        return "$" + amount;
    }
    if (currencyCode == "EUR") {
        return "\u20AC" + amount;
    }
    if (currencyCode == "GBP") {
        return "\u00A3" + amount;
    }
    return amount + " " + std::string(currencyCode);
}

void LocalStoreService::Initialize(std::vector<ProductDefinition> products, InitCallback done) {
    Log(LogLevel::Info, "store: local stand-in, nothing is ever charged");
    _file.Append(AnalyticsRecordFile::NewRecord("initialize"));
    _products.clear();
    for (ProductDefinition& product : products) {
        // info copies the code before the next statement moves it into the key, so the order
        // matters. When a code appears twice, the later definition wins.
        ProductInfo info{.code = product.code,
                         .type = product.type,
                         .price = product.referencePrice,
                         .currencyCode = _settings.currencyCode,
                         .localizedPrice = PriceText(product.referencePrice, _settings.currencyCode)};
        _products.insert_or_assign(std::move(product.code), std::move(info));
    }
    Later(std::chrono::milliseconds::zero(), [done = std::move(done)] { done(true); });
}

const ProductInfo* LocalStoreService::Product(std::string_view code) const {
    const auto found = _products.find(code);
    return found != _products.end() ? &found->second : nullptr;
}

void LocalStoreService::Purchase(const std::string& code, PurchaseCallback done) {
    const ProductInfo* product = Product(code);
    OrderedJson record = AnalyticsRecordFile::NewRecord("purchase");
    record["code"] = code;
    if (product != nullptr) {
        record["price"] = product->price;
        record["currency"] = product->currencyCode;
    }
    // The attempt is recorded before any outcome is known, so unknown products leave a record too,
    // without price or currency.
    _file.Append(record);
    if (product == nullptr) {
        Later(std::chrono::milliseconds::zero(), [this, code, done = std::move(done)] {
            Finish({.succeeded = false, .code = code, .reason = "unknown product"}, done);
        });
        return;
    }
    switch (_settings.answer) {
    case LocalStoreSettings::Answer::Succeed:
    case LocalStoreSettings::Answer::Fail: {
        const bool succeeded = _settings.answer == LocalStoreSettings::Answer::Succeed;
        Later(_settings.answerDelay, [this, code, succeeded, done = std::move(done)] {
            Finish({.succeeded = succeeded, .code = code, .reason = succeeded ? "" : "declined by settings"},
                   done);
        });
        return;
    }
    case LocalStoreSettings::Answer::Ask:
        break;
    }
    if (!_askPlayer) {
        Later(std::chrono::milliseconds::zero(), [this, code, done = std::move(done)] {
            Finish({.succeeded = false, .code = code, .reason = "no confirmation card"}, done);
        });
        return;
    }
    // The card answers once; an answer after the service is gone is dropped.
    auto answered = std::make_shared<bool>(false);
    _askPlayer(*product,
               [this, alive = std::weak_ptr<bool>(_alive), answered, code, done = std::move(done)](bool buy) {
                   // The flag is shared, not captured by value, because copies of this callback
                   // must agree on whether an answer was given. alive is checked here too, since
                   // calling Later already needs the service.
                   if (*answered || alive.expired()) {
                       return;
                   }
                   *answered = true;
                   Later(std::chrono::milliseconds::zero(), [this, code, buy, done] {
                       Finish({.succeeded = buy, .code = code, .reason = buy ? "" : "cancelled"}, done);
                   });
               });
}

// The record is written before the callback runs, so if that starts another purchase, this result
// still comes ahead of the next attempt.
void LocalStoreService::Finish(const PurchaseResult& result, const PurchaseCallback& done) {
    OrderedJson record =
        AnalyticsRecordFile::NewRecord(result.succeeded ? "purchase_succeeded" : "purchase_failed");
    record["code"] = result.code;
    if (!result.succeeded) {
        record["reason"] = result.reason;
    }
    _file.Append(record);
    done(result);
}

void LocalStoreService::Later(std::chrono::milliseconds delay, std::function<void()> work) {
    _runLater(delay, [alive = std::weak_ptr<bool>(_alive), work = std::move(work)] {
        if (!alive.expired()) {
            work();
        }
    });
}

void FakeStoreService::Initialize(std::vector<ProductDefinition> products, InitCallback done) {
    _definitions = std::move(products);
    _init.push_back(std::move(done));
}

const ProductInfo* FakeStoreService::Product(std::string_view code) const {
    const auto found = _products.find(code);
    return found != _products.end() ? &found->second : nullptr;
}

void FakeStoreService::Purchase(const std::string& code, PurchaseCallback done) {
    _asked.push_back(code);
    _purchases.push_back({code, std::move(done)});
}

void FakeStoreService::AnswerInitialize(bool succeeded, const std::string& currencyCode) {
    if (succeeded) {
        for (const ProductDefinition& product : _definitions) {
            _products.insert_or_assign(product.code,
                                       ProductInfo{.code = product.code,
                                                   .type = product.type,
                                                   .price = product.referencePrice,
                                                   .currencyCode = currencyCode,
                                                   .localizedPrice = LocalStoreService::PriceText(
                                                       product.referencePrice, currencyCode)});
        }
    }
    // The callbacks are moved out first, so one that calls Initialize again waits for the next
    // answer. The clear gives the moved-from vector a known state.
    std::vector<InitCallback> waiting = std::move(_init);
    _init.clear();
    for (InitCallback& done : waiting) {
        done(succeeded);
    }
}

bool FakeStoreService::AnswerPurchase(bool succeeded) {
    if (_purchases.empty()) {
        return false;
    }
    // Oldest first. The entry leaves the queue before its callback runs, since a callback that
    // buys again adds to the same vector and could move the entry being used.
    Pending pending = std::move(_purchases.front());
    _purchases.erase(_purchases.begin());
    pending.done({.succeeded = succeeded, .code = pending.code, .reason = succeeded ? "" : "declined"});
    return true;
}

} // namespace platform
