/*
 * Checks that a weak reference already reads as dead while its target is being destroyed, not only
 * afterwards. Small probe types read such a reference in their destructors and store the answer in
 * an optional owned by the test. An optional left empty means the destructor never ran, which a
 * plain bool could not tell from a dead reference. A last test covers empty and reset references.
 */
#include "engine/WeakRef.hpp"

#include "engine/SceneObject.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace {

// LookBack names Target in its reference, while Target holds a LookBack by value and so needs it
// complete first.
class Target;

// A member of Target that, as it is destroyed, reads a weak reference to the object it
// belongs to.
struct LookBack {
    engine::WeakRef<Target> self;
    std::optional<bool>* sawAlive = nullptr;
    // As a member, this is destroyed after the body of Target's destructor and before its
    // Component base. The reference must thus be cut off before the base destructor runs.
    ~LookBack() {
        if (sawAlive != nullptr) {
            *sawAlive = self.Get() != nullptr;
        }
    }
};

class Target : public engine::Component {
public:
    explicit Target(std::optional<bool>& sawAlive) { _lookBack.sawAlive = &sawAlive; }
    void Awake() override { _lookBack.self = engine::WeakRef<Target>(this); }

private:
    LookBack _lookBack;
};

// The same, for what the object's owner itself holds: a component whose destructor reads a
// weak reference to its scene object.
class OwnerWatcher : public engine::Component {
public:
    explicit OwnerWatcher(std::optional<bool>& sawAlive) : _sawAlive(sawAlive) {}
    // The members are still intact in the destructor body, so _owner can be read here.
    ~OwnerWatcher() override { _sawAlive = _owner.Get() != nullptr; }
    void Awake() override { _owner = engine::WeakRef<engine::SceneObject>(&Owner()); }

private:
    std::optional<bool>& _sawAlive;
    engine::WeakRef<engine::SceneObject> _owner;
};

using WeakRefTest = testsupport::EngineFixture;

TEST_F(WeakRefTest, IsDeadInsideTheDestructorsOfItsTargetsMembers) {
    struct Case {
        const char* name;
        bool destroyObject; // the whole object, or the component alone
    };
    for (const Case c : {Case{"component destroyed", false}, Case{"its object destroyed", true}}) {
        SCOPED_TRACE(c.name);
        std::optional<bool> sawAlive;
        engine::SceneObject& object = scene().CreateObject("target");
        Target& target = object.AddComponent<Target>(sawAlive);
        const engine::WeakRef<Target> ref(&target);
        Step();
        ASSERT_EQ(ref.Get(), &target);
        if (c.destroyObject) {
            object.Destroy();
        } else {
            engine::Destroy(target);
        }
        Step();
        ASSERT_TRUE(sawAlive.has_value()) << "the member was destroyed";
        EXPECT_FALSE(*sawAlive);
        EXPECT_EQ(ref.Get(), nullptr);
        // IsSet tells whether a target was given and stays true after its death, whereas Get tells
        // whether the target still lives. Only Reset turns IsSet false again.
        EXPECT_TRUE(ref.IsSet());
    }
}

TEST_F(WeakRefTest, AComponentOutlivedByNothingSeesItsObjectDeadAsItGoes) {
    std::optional<bool> sawAlive;
    engine::SceneObject& object = scene().CreateObject("watched");
    object.AddComponent<OwnerWatcher>(sawAlive);
    object.Destroy();
    Step();
    ASSERT_TRUE(sawAlive.has_value());
    EXPECT_FALSE(*sawAlive);
}

TEST_F(WeakRefTest, EmptyAndResetReferencesGiveNull) {
    engine::WeakRef<engine::SceneObject> none;
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_FALSE(none.IsSet());
    engine::WeakRef<engine::SceneObject> some(&scene().CreateObject("a"));
    EXPECT_NE(some.Get(), nullptr);
    some.Reset();
    EXPECT_EQ(some.Get(), nullptr);
    EXPECT_FALSE(some.IsSet());
}

} // namespace
