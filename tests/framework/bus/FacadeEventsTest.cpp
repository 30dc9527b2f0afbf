/*
 * Covers the event side of the bus: replay of past notifications, single use, and subscriptions or
 * errors that change things while a notification runs. A subscriber has a callback, an optional
 * holder pointer by which it can be removed, and flags for single use and history. New subscribers
 * start as pending, and removal of active ones is held back until a later notification, so tests
 * publish again to see the effect. The last test needs an engine because its holder is a scene
 * object.
 */
#include "FakeSubsystem.hpp"
#include "engine/SceneObject.hpp"
#include "support/EngineFixture.hpp"

#include <stdexcept>

namespace bustest {
namespace {

using bus::Ads::AdsEvents;

// One row of the table below. callsAtOnce counts calls made inside AddSubscriber, and
// callsAfterTwoMore is the total and not the increase: replaying 3 past notifications and
// receiving 2 new ones gives 5.
struct HistoryCase {
    const char* name;
    int publishedBefore;
    bool singleUse;
    bool history;
    int callsAtOnce;
    int callsAfterTwoMore;
};

class SubscribeModes : public BusTest, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(SubscribeModes, ReplayAndLifetimeFollowTheFlags) {
    const HistoryCase& c = GetParam();
    for (int i = 0; i < c.publishedBefore; ++i) {
        facade().Notify(AdsEvents::RewardedLoad);
    }
    int calls = 0;
    facade().AddSubscriber(
        AdsEvents::RewardedLoad, [&] { ++calls; }, nullptr, c.singleUse, c.history);
    EXPECT_EQ(calls, c.callsAtOnce);
    facade().Notify(AdsEvents::RewardedLoad);
    facade().Notify(AdsEvents::RewardedLoad);
    EXPECT_EQ(calls, c.callsAfterTwoMore);
}

// Single use with history is spent by one replayed notification, so three past ones give 1 call
// and two more add none. If nothing was published, the subscriber stays and the first of the two
// later notifications uses it up.
INSTANTIATE_TEST_SUITE_P(
    Bus, SubscribeModes,
    ::testing::Values(HistoryCase{"Plain", 3, false, false, 0, 2},
                      HistoryCase{"HistoryReplaysAll", 3, false, true, 3, 5},
                      HistoryCase{"SingleUseWaitsForNext", 3, true, false, 0, 1},
                      HistoryCase{"SingleUseHistoryRunsAtOnceOnly", 3, true, true, 1, 1},
                      HistoryCase{"SingleUseHistoryNeverPublished", 0, true, true, 0, 1}),
    [](const ::testing::TestParamInfo<HistoryCase>& param) { return std::string(param.param.name); });

TEST_F(BusTest, ValuedHistoryReplaysValuesOldestFirstOrOnlyTheNewest) {
    facade().Notify<bool>(AdsEvents::RewardedOpened, true);
    facade().Notify<bool>(AdsEvents::RewardedOpened, false);
    std::vector<bool> all;
    std::vector<bool> newest;
    facade().AddSubscriber<bool>(
        AdsEvents::RewardedOpened, [&](bool v) { all.push_back(v); }, nullptr, false, true);
    // Single use together with history takes only the newest value, here false, while the
    // subscriber above gets both in the order they were published.
    facade().AddSubscriber<bool>(
        AdsEvents::RewardedOpened, [&](bool v) { newest.push_back(v); }, nullptr, true, true);
    EXPECT_EQ(all, (std::vector<bool>{true, false}));
    EXPECT_EQ(newest, (std::vector<bool>{false}));
    // The kind of an event is fixed by its first use.
    EXPECT_THROW(facade().Notify(AdsEvents::RewardedOpened), std::logic_error);
}

TEST_F(BusTest, ChangesInsideASubscriberTakeEffectAtTheNextNotification) {
    std::vector<std::string> calls;
    // Only the addresses of the two holders matter; their values are never read.
    int holderOfLate = 0;
    int holderOfLeaving = 0;
    facade().AddSubscriber(AdsEvents::BannerLoad, [&] {
        calls.push_back("first");
        // This holds again in the second round, because calls is cleared in between. The extra
        // subscriber added then is still pending when the round ends, so the result shows "late"
        // once.
        if (calls.size() == 1) {
            facade().AddSubscriber(
                AdsEvents::BannerLoad, [&] { calls.push_back("late"); }, &holderOfLate);
            facade().RemoveSubscribers(AdsEvents::BannerLoad, &holderOfLeaving);
        }
    });
    facade().AddSubscriber(
        AdsEvents::BannerLoad, [&] { calls.push_back("leaving"); }, &holderOfLeaving);

    facade().Notify(AdsEvents::BannerLoad);
    // The removed subscriber still gets this notification and the new one does not, since the set
    // of receivers is fixed while it is being delivered.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "leaving"}));
    calls.clear();
    facade().Notify(AdsEvents::BannerLoad);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(BusTest, RemoveSubscribersDropsPendingAtOnceAndActiveAtTheNextNotification) {
    int holder = 0;
    int active = 0;
    int pending = 0;
    facade().AddSubscriber(
        AdsEvents::BannerLoad, [&] { ++active; }, &holder);
    facade().Notify(AdsEvents::BannerLoad);
    facade().AddSubscriber(
        AdsEvents::BannerLoad, [&] { ++pending; }, &holder);
    // Counts one active and one pending subscriber.
    EXPECT_EQ(facade().GetOrCreateObserver(AdsEvents::BannerLoad)->SubscriberCount(), 2U);

    facade().RemoveSubscribers(AdsEvents::BannerLoad, &holder);
    // The pending one is dropped right away, while the active one is still counted until the next
    // notification takes it out without calling it.
    EXPECT_EQ(facade().GetOrCreateObserver(AdsEvents::BannerLoad)->SubscriberCount(), 1U);
    facade().Notify(AdsEvents::BannerLoad);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(pending, 0);

    // The event has no subscribers left at this point, and discarding its observer must not keep
    // later subscriptions from working.
    facade().RemoveUnusedObservers();
    int fresh = 0;
    facade().AddSubscriber(AdsEvents::BannerLoad, [&] { ++fresh; });
    facade().Notify(AdsEvents::BannerLoad);
    EXPECT_EQ(fresh, 1);
}

TEST_F(BusTest, RepublishingFromASubscriberAfterSubscriptionsChangedIsSafe) {
    int depth = 0;
    int outer = 0;
    int once = 0;
    int added = 0;
    int addedHolder = 0;
    facade().AddSubscriber(
        AdsEvents::RecLoad, [&] { ++once; }, nullptr, true);
    facade().AddSubscriber(AdsEvents::RecLoad, [&] {
        ++outer;
        // Limits the republishing to one nested level; without it the subscriber would call itself
        // without end.
        if (depth == 0) {
            ++depth;
            facade().AddSubscriber(
                AdsEvents::RecLoad, [&] { ++added; }, &addedHolder, true);
            // A null holder matches subscribers added without one, here both of the original two.
            // The one added just above has its own holder and is spared.
            facade().RemoveSubscribers(AdsEvents::RecLoad, nullptr);
            facade().Notify(AdsEvents::RecLoad);
            --depth;
        }
    });

    // The single-use subscriber runs, then the other one, which publishes again from inside. The
    // nested round calls only that other one, bringing outer to 2.
    facade().Notify(AdsEvents::RecLoad);
    EXPECT_EQ(outer, 2); // the outer and the nested notification
    EXPECT_EQ(once, 1);  // single use holds across the nesting
    EXPECT_EQ(added, 0); // pending until no notification runs

    // The removal (holder null) took the original two; the single-use one added inside
    // keeps being single use.
    facade().Notify(AdsEvents::RecLoad);
    // Nobody is left for this one: the removal took the first two, and the notification just
    // before used up the third.
    facade().Notify(AdsEvents::RecLoad);
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(added, 1);
}

TEST_F(BusTest, ASubscriberErrorStopsTheNotificationAndReachesThePublisher) {
    int later = 0;
    // The failing subscriber comes first, so the second one's count of 0 shows that delivery ended
    // at the error.
    facade().AddSubscriber(AdsEvents::BannerLoad, [] { throw std::runtime_error("subscriber failed"); });
    facade().AddSubscriber(AdsEvents::BannerLoad, [&] { ++later; });
    EXPECT_THROW(facade().Notify(AdsEvents::BannerLoad), std::runtime_error);
    EXPECT_EQ(later, 0);
    // The observer is not left in a notifying state.
    EXPECT_FALSE(facade().GetOrCreateObserver(AdsEvents::BannerLoad)->Notifying());
}

// Handles the bus as BusTest does, but on top of an engine, so that a holder can be a scene
// object.
class BusEngineTest : public testsupport::EngineFixture {
protected:
    BusEngineTest() {
        bus::Facade::RemoveInstance();
        bus::Facade::CreateInstance();
    }
    ~BusEngineTest() override { bus::Facade::RemoveInstance(); }
    bus::Facade& facade() { return *bus::Facade::Instance(); }
};

TEST_F(BusEngineTest, ADestroyedHolderIsNeverCalled) {
    engine::SceneObject& object = scene().CreateObject("holder");
    int calls = 0;
    facade().AddSubscriber(
        AdsEvents::BannerLoad, [&] { ++calls; }, &object);
    facade().Notify(AdsEvents::BannerLoad);
    // RemoveSubscribers is not called here: the bus itself has to notice that the holder is gone.
    // The count stays at the one call made before.
    object.Destroy();
    Step();
    facade().Notify(AdsEvents::BannerLoad);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace bustest
