/*
 * Exercises object pools against a real scene, with a prefab that numbers what it builds. Those
 * numbers and the built counter show whether a pool reused an object or made a new one, and in
 * which order it hands them out. A pool must be initialized with a parent first; idle objects then
 * wait under that parent, switched off, and GetObject switches them on. Misuse is seen either as
 * an exception or as a line in the captured log.
 */
#include "framework/pools/ObjectPool.hpp"

#include "engine/Log.hpp"
#include "framework/pools/ComponentPool.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogChannels.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Numbers each pooled object in the order the prefab built it.
class Serial : public engine::Component {
public:
    explicit Serial(int value) : number(value) {}
    const int number;
};

class PoolTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::SetLogSink([this](engine::LogSeverity severity, std::string_view message) {
            logged.emplace_back(severity, std::string(message));
        });
    }
    // The scene is torn down first, while the sink can still write to logged. The sink holds this
    // fixture's pointer, so it must be gone before the fixture is.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::SetLogSink({});
    }

    // The pool's warnings would be dropped by a closed channel and never reach logged.
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    // The first object gets number 0, and built is always one more than the latest number.
    engine::Prefab prefab{"Block", [this](engine::SceneObject& o) { o.AddComponent<Serial>(built++); }};
    int built = 0;
    engine::SceneObject& holder = scene().CreateObject("Pool");
    engine::SceneObject& elsewhere = scene().CreateObject("Board");
    std::vector<std::pair<engine::LogSeverity, std::string>> logged;
};

// The object must carry a Serial, as the result of the lookup is used unchecked.
int NumberOf(const engine::SceneObject& object) {
    return object.GetComponent<Serial>()->number;
}

// Three objects, 0 to 2, are built up front. The fourth request finds the pool dry and builds two
// more, 3 and 4; number 3 is handed out and 4 stays behind, which leaves a count of 1.
TEST_F(PoolTest, HandsOutOldestFirstAndGrowsByExtendAmountWhenDry) {
    ObjectPool<engine::SceneObject> pool(prefab, 2);
    EXPECT_FALSE(pool.Initialized());
    EXPECT_EQ(pool.Count(), 0);

    pool.Initialize(3, holder);
    ASSERT_EQ(pool.Count(), 3);
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        EXPECT_FALSE(holder.Child(i).ActiveSelf()) << "idle objects wait switched off";
    }

    std::vector<int> handedOut;
    for (int i = 0; i < 3; ++i) {
        handedOut.push_back(NumberOf(pool.GetObject()));
    }
    EXPECT_EQ(handedOut, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(built, 3);

    engine::SceneObject& fourth = pool.GetObject();
    EXPECT_EQ(built, 5);
    EXPECT_EQ(NumberOf(fourth), 3) << "the first of the two new objects";
    EXPECT_TRUE(fourth.ActiveSelf());
    EXPECT_EQ(fourth.Parent(), &holder);
    EXPECT_EQ(pool.Count(), 1);
}

// The second return of the same object must change nothing. If it were queued twice, the count
// would be 3 and two callers could be given one object.
TEST_F(PoolTest, ReturnedObjectsGoBackOffUnderTheParentOnceEachInReturnOrder) {
    ObjectPool<engine::SceneObject> pool(prefab, 1);
    pool.Initialize(2, holder);
    engine::SceneObject& first = pool.GetObject();
    engine::SceneObject& second = pool.GetObject();
    // Both are moved away first, so finding them under holder later proves that returning them
    // moved them back.
    first.SetParent(&elsewhere);
    second.SetParent(&elsewhere);

    pool.InsertObject(second);
    pool.InsertObject(first);
    pool.InsertObject(second);

    EXPECT_EQ(pool.Count(), 2);
    for (engine::SceneObject* object : {&first, &second}) {
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_EQ(object->Parent(), &holder);
    }
    EXPECT_EQ(&pool.GetObject(), &second);
    EXPECT_EQ(&pool.GetObject(), &first);
    EXPECT_EQ(built, 2);
}

// The hook is set before Initialize, which lets the test show that filling the pool does not call
// it. The true in the expected pair means the object was still active when the hook ran.
TEST_F(PoolTest, ReturnHookSeesEachReturnedObjectBeforeItIsSwitchedOff) {
    ObjectPool<engine::SceneObject> pool(prefab, 1);
    std::vector<std::pair<engine::SceneObject*, bool>> seen;
    pool.SetReturnHook([&](engine::SceneObject& object) { seen.emplace_back(&object, object.ActiveSelf()); });
    pool.Initialize(1, holder);
    EXPECT_TRUE(seen.empty()) << "new objects are not returns";

    engine::SceneObject& object = pool.GetObject();
    pool.InsertObject(object);
    EXPECT_EQ(seen, (std::vector<std::pair<engine::SceneObject*, bool>>{{&object, true}}));
}

TEST_F(PoolTest, ComponentPoolSwitchesAndMovesTheComponentsObject) {
    ComponentPool<Serial> pool(prefab, 1);
    pool.Initialize(1, holder);
    Serial& serial = pool.GetObject();
    EXPECT_EQ(serial.number, 0);
    EXPECT_TRUE(serial.Owner().ActiveSelf());

    // The component itself has no parent or active state, so the pool has to work on its owner for
    // both.
    serial.Owner().SetParent(&elsewhere);
    pool.InsertObject(serial);
    EXPECT_FALSE(serial.Owner().ActiveSelf());
    EXPECT_EQ(serial.Owner().Parent(), &holder);
    EXPECT_TRUE(logged.empty());
}

// A plain ObjectPool cannot get from a Serial to its scene object, while ComponentPool can. The
// item is still handed out, but the pool neither switches nor moves it.
TEST_F(PoolTest, ComponentsWithoutADefinedCastStayAsTheyAreAndLogAnError) {
    ObjectPool<Serial> pool(prefab, 1);
    pool.Initialize(1, holder);
    Serial& serial = pool.GetObject();
    EXPECT_TRUE(serial.Owner().ActiveSelf()) << "never switched off";
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front().first, engine::LogSeverity::Error);
    EXPECT_NE(logged.front().second.find("CastSceneObject"), std::string::npos);
}

TEST_F(PoolTest, ExtendAmountBelowOneIsLoggedAndTreatedAsOne) {
    for (int amount : {0, -3}) {
        logged.clear();
        ObjectPool<engine::SceneObject> pool(prefab, amount);
        EXPECT_EQ(pool.ExtendAmount(), 1);
        // The warning comes from the constructor, before any object is requested.
        ASSERT_EQ(logged.size(), 1u) << amount;
        EXPECT_EQ(logged.front().first, engine::LogSeverity::Warning);

        // Starting empty forces the next GetObject to extend. An amount of 0 taken literally would
        // leave it nothing to hand out.
        pool.Initialize(0, holder);
        const int before = built;
        pool.GetObject();
        EXPECT_EQ(built, before + 1) << amount;
    }
}

// Both calls must throw before touching the prefab or the object passed in, so nothing is built.
TEST_F(PoolTest, UseBeforeInitializeIsAnError) {
    ObjectPool<engine::SceneObject> pool(prefab, 1);
    EXPECT_THROW(pool.GetObject(), std::logic_error);
    EXPECT_THROW(pool.InsertObject(holder), std::logic_error);
    EXPECT_EQ(built, 0);
}

} // namespace
