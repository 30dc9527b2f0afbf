/*
 * Checks balances that can be spent, awarded, converted and bought, along with the analytics each
 * change reports. The fixture puts a recorder on a fresh bus; a test changes a balance and then
 * calls Reported(), which steps a frame and hands over the events gathered so far. The currency
 * tests add a hard currency, a soft currency priced in it, and the events that bring in purchases
 * and first-run balances.
 */
#include "framework/resources/Resource.hpp"

#include "framework/Dispatcher.hpp"
#include "framework/resources/AnalyticsRecorder.hpp"
#include "framework/resources/InventorySystem_Pack.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"
#include "support/EngineFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace {

namespace bus = Kestrion::Packages::Subsystem;
using resourcestest::AnalyticsRecorder;
using resourcestest::RecordedEvent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ResourceTest : public testsupport::EngineFixture {
protected:
    ResourceTest() {
        // Replaces a bus left by an earlier test, so the recorder sees the events of this test
        // alone.
        bus::Facade::RemoveInstance();
        bus::Facade::CreateInstance();
        bus::Facade::Instance()->AddSystem<AnalyticsRecorder>(events);
    }
    // The recorder refers to the events vector, and this body runs before the members are
    // destroyed, so the bus is gone while the vector still exists.
    ~ResourceTest() override { bus::Facade::RemoveInstance(); }

    void SetUp() override { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }

    // Reports go out in a later frame.
    std::vector<RecordedEvent> Reported() {
        Step();
        // Leaves the vector empty, so a second call in the same test returns just the newer
        // reports.
        return std::exchange(events, {});
    }

    static RecordedEvent Sink(const std::string& currency, int after, int cost, int before,
                              const std::string& source) {
        // The order matters, because recorded events compare their parameters in sequence:
        // currency, balance after, amount, balance before, source.
        return {"resource_sink",
                {"currency='" + currency + "'", "balance=" + std::to_string(after),
                 "amount=" + std::to_string(cost), "pre_sink_balance=" + std::to_string(before),
                 "source='" + source + "'"}};
    }
    static RecordedEvent Source(const std::string& currency, int after, int amount, int before,
                                const std::string& source) {
        // A source event carries the same parameter names as a sink, "pre_sink_balance" included,
        // so just the event name changes.
        RecordedEvent event = Sink(currency, after, amount, before, source);
        event.name = "resource_source";
        return event;
    }

    std::vector<RecordedEvent> events;
    Resource coins{"coins", 0, "COINS"};
};

TEST_F(ResourceTest, SpendingExactlyTheBalanceEmptiesItAndReportsTheSinkInALaterFrame) {
    coins.SetValue(10);
    EXPECT_TRUE(coins.TrySpend(10, "x"));
    EXPECT_EQ(coins.Balance(), 0);
    // Nothing has been sent in the frame of the spend itself; the report appears once Reported()
    // has stepped.
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(Reported(), ElementsAre(Sink("COINS", 0, 10, 10, "x")));
}

TEST_F(ResourceTest, ASpendThatCannotBePaidChangesAndReportsNothing) {
    struct Case {
        int balance;
        int amount;
    };
    // One short of the price, an empty balance, and a negative amount. The last would pass a plain
    // check of 5 >= -3 and raise the balance to 8, so it has to be refused by its sign.
    for (const Case c : {Case{9, 10}, Case{0, 1}, Case{5, -3}}) {
        coins.SetValue(c.balance);
        EXPECT_FALSE(coins.TrySpend(c.amount, "x")) << c.balance << " " << c.amount;
        EXPECT_EQ(coins.Balance(), c.balance);
    }
    EXPECT_THAT(Reported(), IsEmpty());
}

TEST_F(ResourceTest, AwardReportsTheSourceWithTheBalanceBeforeAndTheAdditionalData) {
    // Each extra value is a callback that supplies the value for the report. The "skipped" entry
    // does not appear in the expected event; the other two follow the standard parameters in their
    // listed order.
    AdditionalAnalyticsData extra{{{"level", [] { return platform::AnalyticsValue(std::int64_t{7}); }},
                                   {"", [] { return platform::AnalyticsValue(std::string("skipped")); }},
                                   {"mode", [] { return platform::AnalyticsValue(std::string("race")); }}}};
    coins.SetAdditionalAnalyticsData(&extra);
    coins.SetValue(4);
    EXPECT_TRUE(coins.Award(5, "y"));
    EXPECT_EQ(coins.Balance(), 9);
    RecordedEvent expected = Source("COINS", 9, 5, 4, "y");
    expected.parameters.push_back("level=7");
    expected.parameters.push_back("mode='race'");
    EXPECT_THAT(Reported(), ElementsAre(expected));
}

TEST_F(ResourceTest, WithoutAutoReportingAnAwardIsSilent) {
    coins.SetAutoReportAnalyticsData(false);
    EXPECT_TRUE(coins.Award(5, "y"));
    EXPECT_EQ(coins.Balance(), 5);
    EXPECT_THAT(Reported(), IsEmpty());
}

TEST_F(ResourceTest, AnAwardStopsAtTheLargestBalanceAndANegativeOneIsRefused) {
    // There is room for 2 more, so an award of 10 succeeds but stops at the largest int, and the
    // report gives the 2 actually added instead of the 10 asked for.
    coins.SetValue(std::numeric_limits<int>::max() - 2);
    EXPECT_TRUE(coins.Award(10, "y"));
    EXPECT_EQ(coins.Balance(), std::numeric_limits<int>::max());
    EXPECT_FALSE(coins.Award(-1, "y"));
    EXPECT_EQ(coins.Balance(), std::numeric_limits<int>::max());
    EXPECT_THAT(Reported(), ElementsAre(Source("COINS", std::numeric_limits<int>::max(), 2,
                                               std::numeric_limits<int>::max() - 2, "y")));
}

TEST_F(ResourceTest, ListenersHearOfAWriteInsideIt) {
    int heard = -1;
    coins.Subscribe([&] { heard = coins.Balance(); });
    coins.SetValue(3);
    // No Step comes before this check: the listener runs during SetValue and already reads the new
    // balance.
    EXPECT_EQ(heard, 3);
    EXPECT_TRUE(coins.isDirty());
}

class CurrencyTest : public ResourceTest {
protected:
    CurrencyTest() {
        // The soft currency is linked to its payer and its price by address. Changing cost later
        // therefore changes the price of the next conversion.
        hammers.SetHardCurrency(&diamonds);
        hammers.SetCost(&cost);
    }

    Resource_HardCurrency diamonds{"diamonds", 0, "DIAMONDS"};
    Resource_SoftCurrency hammers{"hammers", 0, "HAMMERS"};
    IntVariable cost{"hammer_cost", 20};
};

TEST_F(CurrencyTest, ConvertingCostsThePricePerUnitAndReportsSinkThenSource) {
    // Three units cost 3 * 20 = 60, so 59 is one short. The failed conversion leaves both balances
    // alone and reports nothing.
    diamonds.SetValue(59);
    EXPECT_FALSE(hammers.TryConvertFromHardCurrency(3, "shop"));
    EXPECT_EQ(diamonds.Balance(), 59);
    EXPECT_EQ(hammers.Balance(), 0);
    EXPECT_THAT(Reported(), IsEmpty());

    diamonds.SetValue(60);
    EXPECT_TRUE(hammers.CanConvertFromHardCurrency());
    EXPECT_TRUE(hammers.TryConvertFromHardCurrency(3, "shop"));
    EXPECT_EQ(diamonds.Balance(), 0);
    EXPECT_EQ(hammers.Balance(), 3);
    // One conversion makes two reports, the payment of 60 before the gain of 3, both under the
    // caller's source.
    EXPECT_THAT(Reported(),
                ElementsAre(Sink("DIAMONDS", 0, 60, 60, "shop"), Source("HAMMERS", 3, 3, 0, "shop")));
}

TEST_F(CurrencyTest, AFreeOrBrokenPriceNeverSellsUnits) {
    diamonds.SetValue(100);
    // A price of 0 would give units away and -5 would even pay the buyer, so both count as not for
    // sale.
    for (int price : {0, -5}) {
        cost.SetValue(price);
        EXPECT_FALSE(hammers.CanConvertFromHardCurrency()) << price;
        EXPECT_FALSE(hammers.TryConvertFromHardCurrency(1, "shop")) << price;
    }
    // Two units would cost 4294967294, which does not fit an int and would wrap to -2 in 32 bits.
    // The conversion has to be refused although such a wrapped cost looks affordable.
    cost.SetValue(std::numeric_limits<int>::max());
    EXPECT_FALSE(hammers.TryConvertFromHardCurrency(2, "shop"));
    EXPECT_EQ(diamonds.Balance(), 100);
    EXPECT_EQ(hammers.Balance(), 0);
}

TEST_F(CurrencyTest, APurchaseAwardsThePackRewardsInOrderAndSetsNoAds) {
    BoolVariable noAds{"no_ads", false};
    StringEvent purchased;
    InventorySystem_Pack other{"other", "OTHER", false, {{&diamonds, 1}}};
    InventorySystem_Pack pack{"pack_big", "BIG", true, {{&diamonds, 100}, {&hammers, 2}}};
    diamonds.SetPurchaseSucceededEvent(&purchased);
    diamonds.SetProductPacks({&other, &pack});
    diamonds.SetNoAdsBought(&noAds);
    // The event, the packs and the processor flag are all set before OnEnable, after which
    // purchases are handled.
    diamonds.SetIsPackProcessor(true);
    diamonds.OnEnable();

    // An id that matches no pack is ignored.
    purchased.Invoke("unknown");
    EXPECT_EQ(diamonds.Balance(), 0);
    purchased.Invoke("pack_big");
    // Just the matching pack is granted: 100, not 101 with the reward of the other pack.
    EXPECT_EQ(diamonds.Balance(), 100);
    EXPECT_EQ(hammers.Balance(), 2);
    EXPECT_TRUE(noAds.Value());
    EXPECT_THAT(Reported(), ElementsAre(Source("DIAMONDS", 100, 100, 0, "purchase"),
                                        Source("HAMMERS", 2, 2, 0, "purchase")));

    // After disabling, the same purchase event no longer awards anything.
    diamonds.OnDisable();
    purchased.Invoke("pack_big");
    EXPECT_EQ(diamonds.Balance(), 100);
}

TEST_F(CurrencyTest, OnlyAFirstRunStartsFromTheStartBalance) {
    SimpleEvent systemsInitialized;
    IntVariable start{"diamonds_start", 250};
    bool stored = false;
    diamonds.SetOnSystemsInitialized(&systemsInitialized);
    // The callback captures the flag by reference, so changing stored below changes the answer at
    // the next initialization.
    diamonds.SetStorageSystem([&] { return stored; });
    diamonds.SetStart(&start);
    diamonds.OnEnable();

    stored = true;
    diamonds.SetValue(7);
    // With stored data present the balance of 7 stays.
    systemsInitialized.Invoke();
    EXPECT_EQ(diamonds.Balance(), 7);

    stored = false;
    // Without stored data the start value replaces the 7; it is not added to it.
    systemsInitialized.Invoke();
    EXPECT_EQ(diamonds.Balance(), 250);
    diamonds.OnDisable();
}

} // namespace
