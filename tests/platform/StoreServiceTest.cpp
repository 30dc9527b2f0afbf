/*
 * Exercises the local store, which ends purchases by a configured answer or by asking the player,
 * and records them in a file. The store hands its delayed work to a queue owned by the fixture, so
 * nothing completes until a test runs that queue. That lets the tests show that a purchase is not
 * answered inside the call, and that a store can be destroyed while work is still waiting.
 */
#include "platform/StoreService.hpp"

#include "support/TempFolder.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::LocalStoreService;
using platform::LocalStoreSettings;
using platform::ProductType;
using platform::PurchaseResult;

// Runs the stand-in's later work when the test says so, delays ignored.
struct LaterQueue {
    std::vector<std::function<void()>> work;
    // The returned function points back at this queue, so the queue must outlive any store that
    // was given it.
    platform::RunLater RunLater() {
        return [this](std::chrono::milliseconds, std::function<void()> action) {
            work.push_back(std::move(action));
        };
    }
    // Runs until nothing is left, including work that is queued by the actions themselves. An
    // action that always queued another would keep this from returning.
    void RunAll() {
        while (!work.empty()) {
            // The batch is taken out first because an action may add to the vector, which would
            // invalidate a loop running over it. The clear puts the moved-from vector into a known
            // empty state.
            auto pending = std::move(work);
            work.clear();
            for (auto& action : pending) {
                action();
            }
        }
    }
};

class LocalStoreServiceTest : public ::testing::Test {
protected:
    std::unique_ptr<LocalStoreService> Make(LocalStoreSettings::Answer answer, std::string currency = "USD") {
        LocalStoreSettings settings;
        settings.answer = answer;
        settings.currencyCode = std::move(currency);
        // Stores made within one test share this file, so the records of one are still there when
        // the next has been made.
        settings.file = folder.Path() / "store.jsonl";
        auto store = std::make_unique<LocalStoreService>(settings, later.RunLater());
        store->Initialize({{"pack.small", ProductType::Consumable, 4.99}},
                          [this](bool ok) { initialized = ok; });
        // Initialize reports through the queue, so it is drained here and tests receive a store
        // that is ready for purchases.
        later.RunAll();
        return store;
    }
    std::optional<PurchaseResult> Buy(LocalStoreService& store, const std::string& code) {
        std::optional<PurchaseResult> result;
        store.Purchase(code, [&result](const PurchaseResult& answer) { result = answer; });
        // Callers may rely on Purchase returning before the answer arrives, so an immediate answer
        // is an error even if its content is right.
        EXPECT_FALSE(result) << "answered inside the call";
        later.RunAll();
        return result;
    }
    std::string Records() const {
        std::ifstream in(folder.Path() / "store.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Members outlive the stores, which are locals of the tests, so the folder and the queue are
    // still there when a store is destroyed.
    testsupport::TempFolder folder;
    LaterQueue later;
    bool initialized = false;
};

TEST_F(LocalStoreServiceTest, PricesEveryProductAtItsReferencePriceInTheSetCurrency) {
    auto store = Make(LocalStoreSettings::Answer::Succeed, "EUR");
    EXPECT_TRUE(initialized);
    const platform::ProductInfo* product = store->Product("pack.small");
    ASSERT_NE(product, nullptr);
    EXPECT_DOUBLE_EQ(product->price, 4.99);
    EXPECT_EQ(product->currencyCode, "EUR");
    // Currencies with a known symbol put it before the amount; CHF, below, falls back to the code
    // after it. Amounts get two decimals, so 3 becomes 3.00.
    EXPECT_EQ(product->localizedPrice, "\u20AC4.99");
    EXPECT_EQ(store->Product("pack.other"), nullptr);
    EXPECT_EQ(LocalStoreService::PriceText(12.5, "USD"), "$12.50");
    EXPECT_EQ(LocalStoreService::PriceText(3, "CHF"), "3.00 CHF");
}

TEST_F(LocalStoreServiceTest, EndsPurchasesAsItsSettingsSayAndRecordsThem) {
    auto succeeding = Make(LocalStoreSettings::Answer::Succeed);
    std::optional<PurchaseResult> result = Buy(*succeeding, "pack.small");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->succeeded);
    EXPECT_EQ(result->code, "pack.small");

    auto failing = Make(LocalStoreSettings::Answer::Fail);
    result = Buy(*failing, "pack.small");
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->succeeded);

    // Bought from the store that is set to succeed, so the failure can come only from the unknown
    // product.
    result = Buy(*succeeding, "pack.unknown");
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->succeeded) << "a product the store does not know cannot be bought";

    const std::string records = Records();
    // The records are compared as raw text, so the order of the members and the lack of spaces are
    // part of what is checked.
    EXPECT_NE(records.find(R"("kind":"purchase","time":)"), std::string::npos);
    EXPECT_NE(records.find(R"("code":"pack.small","price":4.99,"currency":"USD"})"), std::string::npos);
    EXPECT_NE(records.find(R"("kind":"purchase_succeeded")"), std::string::npos);
    EXPECT_NE(records.find(R"("reason":"unknown product")"), std::string::npos);
}

TEST_F(LocalStoreServiceTest, AsksThePlayerOnTheCardAndTakesTheFirstAnswerOnly) {
    auto store = Make(LocalStoreSettings::Answer::Ask);
    std::vector<std::function<void(bool)>> cards;
    std::string shownPrice;
    store->SetAskPlayer([&](const platform::ProductInfo& product, std::function<void(bool)> answer) {
        shownPrice = product.localizedPrice;
        // Keeps the answer function instead of calling it, so the test decides when the player
        // answers and how often.
        cards.push_back(std::move(answer));
    });
    std::vector<PurchaseResult> results;
    store->Purchase("pack.small", [&results](const PurchaseResult& result) { results.push_back(result); });
    later.RunAll();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(shownPrice, "$4.99");
    EXPECT_TRUE(results.empty()) << "waits on the player";

    cards[0](false);
    // The same card answers twice, first no and then yes. One failed result must come out: the
    // second answer may neither add a result nor turn the first around.
    cards[0](true);
    later.RunAll();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].succeeded);

    store->Purchase("pack.small", [&results](const PurchaseResult& result) { results.push_back(result); });
    cards[1](true);
    // The player has accepted but the queue has not run yet. Work still waiting there must notice
    // that the store is gone, and neither use it nor call the purchase callback.
    store.reset();
    later.RunAll();
    EXPECT_EQ(results.size(), 1u) << "no answer once the service is gone";
}

TEST_F(LocalStoreServiceTest, FailsWithoutACardToAskOn) {
    auto store = Make(LocalStoreSettings::Answer::Ask);
    // No SetAskPlayer call was made. The purchase has to fail, because waiting for a card that
    // cannot appear would leave the caller without an answer.
    std::optional<PurchaseResult> result = Buy(*store, "pack.small");
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->succeeded);
}

TEST(StoreAnswerTest, ReadsTheSettingAndAsksForAnythingElse) {
    EXPECT_EQ(platform::ReadStoreAnswer("succeed"), LocalStoreSettings::Answer::Succeed);
    EXPECT_EQ(platform::ReadStoreAnswer("fail"), LocalStoreSettings::Answer::Fail);
    EXPECT_EQ(platform::ReadStoreAnswer("ask"), LocalStoreSettings::Answer::Ask);
    // The match is case sensitive, and text that is not recognised falls back to asking, so a
    // mistyped setting does not grant purchases.
    EXPECT_EQ(platform::ReadStoreAnswer("SUCCEED"), LocalStoreSettings::Answer::Ask);
}

} // namespace
