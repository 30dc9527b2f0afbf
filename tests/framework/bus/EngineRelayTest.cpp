/*
 * Checks that engine loop events and object lifetimes reach subscribers on the event bus. Tests
 * subscribe through the facade, step the engine or change its state, then compare call counts,
 * recorded values and the history the bus has stored.
 */
#include "framework/bus/EngineSubsystemEvents.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/bus/SceneObjectEventNotifier.hpp"
#include "framework/bus/SceneObjectSubsystemEvents.hpp"
#include "support/EngineFixture.hpp"

namespace {

namespace bus = Kestrion::Packages::Subsystem;
using bus::EngineSubsystemEvents;

class EngineRelayTest : public testsupport::EngineFixture {
protected:
    // The constructor runs before SetUp and the destructor after TearDown, so a bus exists during
    // both.
    EngineRelayTest() {
        bus::Facade::RemoveInstance();
        bus::Facade::CreateInstance();
    }
    ~EngineRelayTest() override { bus::Facade::RemoveInstance(); }
    bus::Facade& facade() { return *bus::Facade::Instance(); }
};

TEST_F(EngineRelayTest, RepublishesTheLoopWithoutGrowingHistoryEachFrame) {
    int frames = 0;
    int lateFrames = 0;
    std::vector<bool> pauses;
    facade().AddSubscriber(EngineSubsystemEvents::FrameUpdate, [&] { ++frames; });
    facade().AddSubscriber(EngineSubsystemEvents::LateFrameUpdate, [&] { ++lateFrames; });
    facade().AddSubscriber<bool>(EngineSubsystemEvents::AppPause,
                                 [&](bool paused) { pauses.push_back(paused); });

    StepFrames(3);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);

    EXPECT_EQ(frames, 3);
    EXPECT_EQ(lateFrames, 3);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // Frame events reach subscribers but leave no history, which would otherwise gain an entry per
    // frame. The two pause changes are kept.
    EXPECT_TRUE(facade().GetOrCreateHistory(EngineSubsystemEvents::FrameUpdate).empty());
    EXPECT_TRUE(facade().GetOrCreateHistory(EngineSubsystemEvents::LateFrameUpdate).empty());
    EXPECT_EQ(facade().GetOrCreateHistory(EngineSubsystemEvents::AppPause).size(), 2U);
}

TEST_F(EngineRelayTest, ARelayIsAttachedOnceAndSurvivesABusReset) {
    int frames = 0;
    facade().AddSubscriber(EngineSubsystemEvents::FrameUpdate, [&] { ++frames; });
    facade().AddSubscriber(EngineSubsystemEvents::AppQuit, [] {});
    facade().ResetInstance();
    // Both subscribers raise the same counter, so exactly 1 is needed: 0 would mean the reset lost
    // the relay, and 2 that the old subscriber survived or the relay was attached twice.
    facade().AddSubscriber(EngineSubsystemEvents::FrameUpdate, [&] { ++frames; });
    Step();
    EXPECT_EQ(frames, 1);
}

TEST_F(EngineRelayTest, NotifierReportsStartAndDestruction) {
    std::vector<std::pair<std::string, engine::SceneObject*>> seen;
    facade().AddSubscriber<engine::SceneObject*>(bus::SceneObjectSubsystemEvents::Instantiated,
                                                 [&](engine::SceneObject* o) { seen.emplace_back("in", o); });
    facade().AddSubscriber<engine::SceneObject*>(
        bus::SceneObjectSubsystemEvents::Destroyed,
        [&](engine::SceneObject* o) { seen.emplace_back("out", o); });
    engine::SceneObject& object = scene().CreateObject("watched");
    object.AddComponent<bus::SceneObjectEventNotifier>();
    Step();
    object.Destroy();
    Step();
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0], std::make_pair(std::string("in"), &object));
    EXPECT_EQ(seen[1].first, "out");
    // With no history kept, a late subscriber cannot be handed a pointer to an object that is
    // already gone.
    EXPECT_TRUE(facade().GetOrCreateHistory(bus::SceneObjectSubsystemEvents::Destroyed).empty());
}

} // namespace
