/*
 * Runs the shop's purchase path from pack record to credited balance against a fake store that
 * answers when told. A buy button starts a purchase through the purchase service, whose result
 * comes back on shared success and failure events. The diamonds resource listens to the success
 * event and credits the pack, while the button listens to the same events to hide the loading
 * screen, animate the displayed counters and release input. Paying and showing are therefore
 * separate, and several tests check that one works without the other. Further tests cover reading
 * and writing pack records and the layout refresh after a pack card appears or hides.
 */
#include "engine/SceneObject.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/resources/ItemResource.hpp"
#include "framework/resources/Items.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"
#include "framework/variables/ProcessesVariable.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/InvariantFormat.hpp"
#include "platform/RemoteConfigService.hpp"
#include "platform/StoreService.hpp"
#include "progression/DisplayedBalances.hpp"
#include "progression/IAPSystem.hpp"
#include "progression/IAP_BuyButtonBase.hpp"
#include "progression/IAP_PackConfigurableGeneric.hpp"
#include "progression/UI_IAPPack.hpp"
#include "progression/UI_IAPPackActivator.hpp"
#include "shell/uitools/ShowIngameLoadingEvent.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// The negative euro price asks for the dollar price instead, so the loaded pack costs 4.99 in
// both. Two rewards are needed to check that the second counter waits for the first.
constexpr const char* kSmallPack =
    R"({"active":true,"code":"pack.small","locale":"iap_coins_nr","priceUSD":4.99,"priceEUR":-1,)"
    R"("rewards":[{"itemName":"diamonds","amount":500},{"itemName":"hammer","amount":2}]})";

// The shop's pieces around one pack: diamonds paying bought packs, hammers, the purchase
// service on a fake store, and a pack view with its buy button.
class ShopTest : public testsupport::EngineFixture {
protected:
    // The order matters. Items is installed before the pack is loaded, because a record names its
    // rewards and they are matched to resources there. The pack is loaded before the service
    // starts, because the product list is built from the pack's code, type and price. Starting
    // balances are 100 diamonds and 1 hammer, so one bought pack leaves 600 and 3.
    ShopTest() {
        items.SetItems({&diamondsItem, &hammerItem});
        Items::SetInstance(&items);
        diamonds.SetPurchaseSucceededEvent(&succeeded);
        diamonds.SetNoAdsBought(&boughtNoAds);
        // Makes the diamonds resource the one that pays out bought packs, including rewards in
        // other currencies such as the hammers.
        diamonds.SetIsPackProcessor(true);
        diamonds.SetProductPacks({&pack.Pack()});
        diamonds.OnEnable();
        diamonds.SetValue(100);
        hammers.SetValue(1);
        pack.Serialized_Load(kSmallPack);
        pack.SetIAPSystem(&system);
        system.Initialize();
        // The fake store answers when told, so initialization finishes here and purchases can be
        // made from the test bodies on.
        store.AnswerInitialize(true);
        succeeded.Subscribe([this](std::string code) { events.push_back("succeeded " + code); });
        failed.Subscribe([this] { events.push_back("failed"); });
        showLoading.Subscribe([this](IngameLoadingData) { ++loadingShown; });
        hideLoading.Subscribe([this] { ++loadingHidden; });
    }
    // The installed instance is a member of this fixture; the global pointer must be cleared
    // before that member is destroyed.
    ~ShopTest() override { Items::SetInstance(nullptr); }

    // Puts the buy button on a child of the view that holds the pack. The wiring itself names no
    // pack. A frame is run before the button is handed over, so tests start from a settled scene.
    IAP_BuyButtonPack& MakeButton(bool withShower = true) {
        engine::SceneObject& view = scene().CreateObject("Pack");
        view.AddComponent<engine::ui::RectTransform>();
        view.AddComponent<UI_IAPPack>(pack);
        engine::SceneObject& buy = view.CreateChild("Buy");
        buy.AddComponent<engine::ui::RectTransform>();
        if (withShower) {
            // Keeps the animation's callbacks instead of calling them. Nothing flies by itself: a
            // test moves the counter with progress and ends the flight with done.
            shower.Subscribe(
                [this](engine::Vector3, std::function<void()> done, std::function<void(float)> progress) {
                    showers.push_back({std::move(done), std::move(progress)});
                });
        }
        auto& button =
            buy.AddComponent<IAP_BuyButtonPack>(IAP_BuyButtonBase::Wiring{.purchaseSucceeded = &succeeded,
                                                                          .onPurchaseFailed = &failed,
                                                                          .onShowIngameLoading = &showLoading,
                                                                          .onHideIngameLoading = &hideLoading,
                                                                          .globalInputBlocked = &processes,
                                                                          .boughtNoAds = &boughtNoAds,
                                                                          .startPositions = {},
                                                                          .displayedBalances = &shown,
                                                                          .coinShower = &shower,
                                                                          .coinsToAward = &coins,
                                                                          .showerCurrency = &diamonds});
        Step();
        return button;
    }
    // Counts just the blocks held under the button's own process name, so a block by another
    // process would not be noticed here.
    bool InputBlocked() const { return processes.Count(IAP_BuyButtonBase::kProcessName) > 0; }

    // One coin flight requested by a button. progress takes the fraction that has landed, from 0
    // to 1, and done ends the flight and lets the next reward start.
    struct Shower {
        std::function<void()> done;
        std::function<void(float)> progress;
    };

    platform::FakeRemoteConfigService remote;
    // Before the diamonds, which stop listening to it when they go.
    StringEvent succeeded;
    Resource_HardCurrency diamonds{"PlayerData_Diamonds", 0, "diamonds", false};
    Resource_SoftCurrency hammers{"PlayerData_Hammers", 0, "hammer", false};
    ItemResource diamondsItem{"diamonds", &diamonds};
    ItemResource hammerItem{"hammer", &hammers};
    Items items;
    SimpleEvent failed;
    ShowIngameLoadingEvent showLoading;
    SimpleEvent hideLoading;
    ProcessesVariable processes;
    BoolVariable boughtNoAds{"PlayerData_BoughtNoAds", false};
    FloatVariable revenue{"PlayerData_IAPTotalRevenue", 0.0f};
    // The button writes the size of the current flight here, 500 for the diamonds of the small
    // pack.
    IntVariable coins{"DiamondsToAward", 0};
    Vector3ActionActionFloatEvent shower;
    // What the counters on screen show, which may lag behind the real balances while rewards fly
    // in.
    DisplayedBalances shown;
    platform::FakeStoreService store;
    // The products callback reads pack, which is declared after system and so constructed later.
    // It must not run before the fixture is complete; Initialize is therefore called from the
    // constructor body.
    IAPSystem system{{.store = &store,
                      .purchaseSucceeded = &succeeded,
                      .purchaseFailed = &failed,
                      .totalRevenue = &revenue,
                      .products =
                          [this] {
                              return std::vector<platform::ProductDefinition>{
                                  {pack.Code(), pack.Type(), platform::DecimalOf(pack.PriceUSD())}};
                          },
                      .purchaseTimeoutSeconds = 30}};
    IAP_SimplePackConfigurable pack{"pack_small", remote, nullptr};
    // Purchase results in the order they were reported, with the product code on successes.
    std::vector<std::string> events;
    std::vector<Shower> showers;
    int loadingShown = 0;
    int loadingHidden = 0;
};

// A record and what the pack should hold after taking it; rewards is the number of rewards left.
struct RecordCase {
    const char* name;
    const char* record;
    float priceUSD;
    float priceEUR;
    std::size_t rewards;
};

// Each case gets a fresh fixture whose pack already holds the small pack, so an expected value may
// come from that pack and not from the case's own record.
class PackRecordTest : public ShopTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(PackRecordTest, TakesTheRecordKeepingWhatItCannotUse) {
    pack.Deserialize(GetParam().record);
    EXPECT_FLOAT_EQ(pack.PriceUSD(), GetParam().priceUSD);
    EXPECT_FLOAT_EQ(pack.PriceEUR(), GetParam().priceEUR);
    EXPECT_EQ(pack.Rewards().size(), GetParam().rewards);
}

// Missing fields are not treated alike: a missing euro price becomes 0, while a missing reward
// list keeps the two rewards already there. An empty list does clear them. A price of the wrong
// type rejects the whole record, so both prices stay 4.99. The avatar reward is dropped because
// Items holds just diamonds and hammer. Case names become part of the test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Records, PackRecordTest,
    ::testing::Values(
        RecordCase{"EuroPriceBelowZeroTakesTheDollarPrice", R"({"priceUSD":4.99,"priceEUR":-1,"rewards":[]})",
                   4.99f, 4.99f, 0},
        RecordCase{"EuroPriceZeroStaysZero", R"({"priceUSD":4.99,"priceEUR":0,"rewards":[]})", 4.99f, 0, 0},
        RecordCase{"MissingEuroPriceIsZero", R"({"priceUSD":2})", 2, 0, 2},
        RecordCase{"NoRewardsKeepsThePacksRewards", R"({"priceUSD":1})", 1, 0, 2},
        RecordCase{
            "RewardOfNoCurrencyItemIsLeftOut",
            R"({"priceUSD":1,"rewards":[{"itemName":"avatar","amount":1},{"itemName":"diamonds","amount":5}]})",
            1, 0, 1},
        RecordCase{"UnreadableTextLeavesThePack", R"({"priceUSD":"cheap"})", 4.99f, 4.99f, 2}),
    [](const auto& param) { return std::string(param.param.name); });

// The remote value replaces the loaded record when the pack is enabled. An empty value after a
// later fetch must not wipe it, or the pack would lose its code and rewards. The reward is
// compared by address to show that its name was matched to the diamonds resource.
TEST_F(ShopTest, PackFollowsItsRemoteRecordAndKeepsItWhenTheValueIsEmpty) {
    BoolEvent fetch;
    IAP_SimplePackConfigurable remotePack{"pack_remote", remote, &fetch};
    remotePack.Serialized_Load(kSmallPack);
    remote.SetValue("pack_remote",
                    R"({"active":true,"code":"pack.big","rewards":[{"itemName":"diamonds","amount":9}]})");
    remotePack.OnEnable();
    EXPECT_EQ(remotePack.Code(), "pack.big");
    EXPECT_TRUE(remotePack.IsActive());
    remote.SetValue("pack_remote", "");
    // Changing the remote value is not enough for this check; the fetch event is what makes the
    // pack look at it again.
    fetch.Invoke(true);
    EXPECT_EQ(remotePack.Code(), "pack.big");
    ASSERT_EQ(remotePack.Rewards().size(), 1u);
    EXPECT_EQ(remotePack.Rewards()[0].resource, &diamonds);
}

// The euro price is written as 4.99 although the record said -1, because the fallback is settled
// while loading. The text therefore differs from the first record, but from then on reading and
// writing give the same text. noAds is false and does not appear.
TEST_F(ShopTest, SerializeLeavesDefaultsOutAndReadsBackTheSamePack) {
    EXPECT_EQ(pack.Serialize(),
              R"({"active":true,"code":"pack.small","locale":"iap_coins_nr","priceUSD":4.99,"priceEUR":4.99,)"
              R"("rewards":[{"itemName":"diamonds","amount":500},{"itemName":"hammer","amount":2}]})");
    IAP_SimplePackConfigurable copy{"copy", remote, nullptr};
    copy.Deserialize(pack.Serialize());
    EXPECT_EQ(copy.Serialize(), pack.Serialize());
}

// The card follows its pack each time its screen activates it; after each change the fitters
// above it are switched off one at a time, nearest first, for one frame each, even though
// the card has just hidden itself.
TEST_F(ShopTest, PackActivatorFollowsThePackAndRefitsTheLayoutsAboveItOneAtATime) {
    using engine::ui::ContentSizeFitter;
    // The layout chain is Column with the outer fitter, Pack with the inner one, then Card with
    // the activator. Nearest first therefore means inner before outer.
    engine::SceneObject& column = scene().CreateObject("Column");
    column.AddComponent<engine::ui::RectTransform>();
    auto& outer = column.AddComponent<ContentSizeFitter>();
    engine::SceneObject& view = column.CreateChild("Pack");
    view.AddComponent<engine::ui::RectTransform>();
    auto& inner = view.AddComponent<ContentSizeFitter>();
    view.AddComponent<UI_IAPPack>(pack);
    engine::SceneObject& card = view.CreateChild("Card");
    auto& activator = card.AddComponent<UI_IAPPackActivator>();
    Step();
    // Read as (inner, outer) in the checks below, where false marks the fitter that is switched
    // off for the current frame.
    const auto fitters = [&] { return std::pair(inner.Enabled(), outer.Enabled()); };

    activator.Activated();
    EXPECT_TRUE(card.ActiveSelf());
    EXPECT_EQ(fitters(), std::pair(true, true)) << "no change, nothing to refit";

    // Loading the record changes the pack alone; the card reacts when it is activated next.
    pack.Serialized_Load(R"({"active":false})");
    activator.Activated();
    EXPECT_FALSE(card.ActiveSelf());
    // The inner fitter goes off within the activation call, before any frame. The next frame swaps
    // the two, and the one after leaves both on.
    EXPECT_EQ(fitters(), std::pair(false, true));
    Step();
    EXPECT_EQ(fitters(), std::pair(true, false));
    Step();
    EXPECT_EQ(fitters(), std::pair(true, true));

    // Back on sale while the outer fitter is held off: it comes back at once and the refit
    // starts again from the nearest.
    pack.Serialized_Load(R"({"active":true})");
    activator.Activated();
    Step();
    ASSERT_EQ(fitters(), std::pair(true, false));
    pack.Serialized_Load(R"({"active":false})");
    activator.Activated();
    EXPECT_FALSE(card.ActiveSelf());
    // Had the interrupted refit not been undone, the outer fitter would be off here as well, and
    // the new run would have to account for two fitters held off at once.
    EXPECT_EQ(fitters(), std::pair(false, true));
    // Two frames finish the refit; the third shows that it stays finished.
    StepFrames(3);
    EXPECT_EQ(fitters(), std::pair(true, true));
}

// A second request while one is pending fails at once and leaves the first alone, which can still
// succeed. Answering the first clears the way for another. Revenue ends at 4.99 because just the
// one success counts; neither the refused nor the failed purchase adds to it. An unknown product
// costs 0.
TEST_F(ShopTest, PurchaseServiceReportsEachResultAndAddsUpWhatWasPaid) {
    EXPECT_DOUBLE_EQ(system.GetCost("pack.small"), 4.99);
    EXPECT_EQ(system.GetLocalizedPriceString("pack.small"), "$4.99");
    EXPECT_EQ(system.GetCost("pack.none"), 0);
    system.PurchaseItem("pack.small");
    system.PurchaseItem("pack.small");
    EXPECT_EQ(events, std::vector<std::string>{"failed"}) << "one purchase at a time";
    store.AnswerPurchase(true);
    system.PurchaseItem("pack.small");
    store.AnswerPurchase(false);
    EXPECT_EQ(events, (std::vector<std::string>{"failed", "succeeded pack.small", "failed"}));
    EXPECT_FLOAT_EQ(revenue.Value(), 4.99f);
}

// At 60 frames a second, 29 seconds are 1740 frames, still inside the 30-second limit. Another 70
// make 1810, past the 1800 where it runs out. The timeout reports a failure but does not make the
// service deaf to the store. No button exists in this test, so the 600 diamonds come from the
// resource's own listening.
TEST_F(ShopTest, PurchaseTimesOutButALateSuccessIsStillReported) {
    system.PurchaseItem("pack.small");
    StepFrames(60 * 29);
    EXPECT_TRUE(events.empty());
    StepFrames(70);
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    store.AnswerPurchase(true);
    EXPECT_EQ(events, (std::vector<std::string>{"failed", "succeeded pack.small"}));
    EXPECT_EQ(diamonds.Balance(), 600) << "the player paid, so the pack is theirs";
}

// The loading screen and the input block go up together with the request and must both come down
// on failure, or the player would be stuck in the shop.
TEST_F(ShopTest, FailedPurchaseCreditsNothingAndGivesInputBack) {
    IAP_BuyButtonPack& button = MakeButton();
    button.Buy();
    EXPECT_EQ(loadingShown, 1);
    EXPECT_TRUE(InputBlocked());
    store.AnswerPurchase(false);
    EXPECT_EQ(loadingHidden, 1);
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(diamonds.Balance(), 100);
    EXPECT_EQ(hammers.Balance(), 1);
    EXPECT_FALSE(button.PurchasePending());
}

TEST_F(ShopTest, AnotherProductsSuccessLeavesThePurchaseWaiting) {
    IAP_BuyButtonPack& button = MakeButton();
    button.Buy();
    // Raised directly on the shared event, past the store. The button has to compare the product
    // code, since every success arrives on this one event.
    succeeded.Invoke("pack.other");
    EXPECT_TRUE(button.PurchasePending());
    EXPECT_EQ(loadingHidden, 0);
    EXPECT_TRUE(InputBlocked());
}

// The balances are final as soon as the store answers, and what follows is display. Diamonds count
// from 100 to 600, so progress of 0.5 shows 100 + 250 = 350. Progress of 0.4 would be 300 and is
// ignored. When the flight is done the hammers get their turn, and as the shower is wired for
// diamonds alone they jump from 1 to 3. Input comes back after the last reward.
TEST_F(ShopTest, SuccessPaysAtOnceAndTheCountersCountUpOneRewardAfterTheOther) {
    IAP_BuyButtonPack& button = MakeButton();
    button.Buy();
    store.AnswerPurchase(true);
    EXPECT_EQ(diamonds.Balance(), 600);
    EXPECT_EQ(hammers.Balance(), 3);
    EXPECT_EQ(loadingHidden, 1);
    EXPECT_TRUE(InputBlocked()) << "until the rewards have flown in";
    EXPECT_EQ(shown.Shown(diamonds), 100);
    EXPECT_EQ(shown.Shown(hammers), 1) << "the second reward waits its turn";
    ASSERT_EQ(showers.size(), 1u);
    EXPECT_EQ(coins.Value(), 500);

    showers[0].progress(0.5f);
    EXPECT_EQ(shown.Shown(diamonds), 350);
    showers[0].progress(0.4f);
    EXPECT_EQ(shown.Shown(diamonds), 350) << "a counter never counts down";
    showers[0].done();
    EXPECT_EQ(shown.Shown(diamonds), 600);
    EXPECT_EQ(shown.Shown(hammers), 3) << "no shower for hammers: shown at once";
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(diamonds.Balance(), 600) << "the animation pays nothing";
}

// Covers both moments at which a button can vanish: while the store has yet to answer, and while
// coins are flying. In each case it must release input itself, as no later callback can be relied
// on to do so.
TEST_F(ShopTest, ButtonThatGoesAwayGivesInputBackAndTheLateSuccessIsStillPaid) {
    IAP_BuyButtonPack& button = MakeButton();
    button.Buy();
    button.Owner().SetActive(false);
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(loadingHidden, 1);
    // With the button inactive, the credit comes from the diamonds resource, and the counter shows
    // the full 600 with no animation.
    store.AnswerPurchase(true);
    EXPECT_EQ(diamonds.Balance(), 600);
    EXPECT_EQ(shown.Shown(diamonds), 600);

    button.Owner().SetActive(true);
    button.Buy();
    store.AnswerPurchase(true);
    // One shower after two paid purchases shows that the inactive button started none for the
    // first.
    ASSERT_EQ(showers.size(), 1u);
    button.Owner().SetActive(false);
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(shown.Shown(diamonds), 1100) << "a closed screen shows the whole balance";
    // A flight may finish after its button is gone; the late callback must leave the counters as
    // they are.
    showers[0].done();
    EXPECT_EQ(shown.Shown(diamonds), 1100);
}

TEST_F(ShopTest, NoAdsPackSetsTheFlagBeforeItsFirstRewardFlies) {
    // Keeps the code pack.small, the product the store was set up with, so the purchase still
    // matches. The rewards are replaced, not added to, which makes the final balance 100 + 10.
    pack.Deserialize(R"({"code":"pack.small","noAds":true,"rewards":[{"itemName":"diamonds","amount":10}]})");
    IAP_BuyButtonPack& button = MakeButton();
    bool flagWhenFlying = false;
    // Added beside the fixture's own shower listener. It samples the flag at the instant the
    // flight is requested; checking after the purchase could not tell which came first. It
    // captures a local by reference, so the shower must not be raised after this test's body ends.
    shower.Subscribe([&](engine::Vector3, std::function<void()>, std::function<void(float)>) {
        flagWhenFlying = boughtNoAds.Value();
    });
    button.Buy();
    store.AnswerPurchase(true);
    EXPECT_TRUE(flagWhenFlying);
    EXPECT_EQ(diamonds.Balance(), 110);
}

} // namespace
