/*
 * Checks the life of a singleton component through a minimal type of its own. Instances are placed
 * in a scene by hand or made by CreateInstance, and frames are stepped so that start-up,
 * destruction and scene loads take effect before the look-up is asked again.
 */
#include "framework/Singleton.hpp"

#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

class Keeper : public Singleton<Keeper> {
public:
    explicit Keeper(bool dontDestroyOnLoad = false) : Singleton(dontDestroyOnLoad) {}
};

class SingletonTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine.RegisterScene(1, "Next", [](engine::Scene&) {});
    }

    // Adds the component without stepping, so callers choose whether the instance has started when
    // they look it up.
    Keeper& Place(engine::Scene& where, bool dontDestroyOnLoad = false) {
        return where.CreateObject("Holder").AddComponent<Keeper>(dontDestroyOnLoad);
    }
};

TEST_F(SingletonTest, LookUpFindsAPlacedInstanceInAnyLoadedSceneAndNeverCreatesOne) {
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_EQ(scene().RootCount(), 0u);
    EXPECT_EQ(engine.PersistentScene().RootCount(), 0u);

    Keeper& placed = Place(engine.PersistentScene());
    EXPECT_EQ(Keeper::Instance(), &placed) << "found before it has even started";
}

TEST_F(SingletonTest, ASecondCopyRemovesItsOwnObjectAndTheFirstStaysKept) {
    Keeper& first = Place(scene());
    Step();
    // Hidden from the look-up, so only the kept pointer can still answer.
    first.Owner().SetActive(false);

    // The newcomer gives way during its first frame and takes its whole Holder object along,
    // leaving one root.
    Place(scene());
    Step();
    EXPECT_EQ(scene().RootCount(), 1u);
    EXPECT_EQ(&scene().Root(0), &first.Owner());
    EXPECT_EQ(Keeper::Instance(), &first);
}

TEST_F(SingletonTest, DestroyingTheKeptInstanceClearsIt) {
    Keeper& first = Place(scene());
    Step();
    first.Owner().Destroy();
    Step();
    EXPECT_EQ(Keeper::Instance(), nullptr);

    // The look-up must find a fresh instance after the old one is gone, which a stale kept pointer
    // would prevent.
    Keeper& next = Place(scene());
    EXPECT_EQ(Keeper::Instance(), &next);
}

TEST_F(SingletonTest, SurvivesASceneChangeOnlyWhenAskedTo) {
    for (const bool dontDestroyOnLoad : {false, true}) {
        engine::SceneObject& root = scene().CreateObject("Systems");
        // The component sits on a child on purpose: keeping it means moving the root, so its
        // parent must end up in the persistent scene too.
        root.CreateChild("Holder").AddComponent<Keeper>(dontDestroyOnLoad);
        Step();
        engine.LoadScene(1);
        Step();
        // Searches the loaded scenes directly, so the outcome does not depend on the pointer that
        // Instance may have kept.
        Keeper* survivor = engine.FindObjectOfType<Keeper>();
        if (dontDestroyOnLoad) {
            ASSERT_NE(survivor, nullptr);
            EXPECT_EQ(Keeper::Instance(), survivor);
            EXPECT_EQ(&survivor->Owner().Parent()->GetScene(), &engine.PersistentScene())
                << "moved by its root";
        } else {
            EXPECT_EQ(survivor, nullptr);
            EXPECT_EQ(Keeper::Instance(), nullptr);
        }
    }
}

TEST_F(SingletonTest, CreateInstanceMakesAnObjectNamedAfterTheType) {
    Keeper& made = Keeper::CreateInstance(false);
    EXPECT_EQ(made.Owner().Name(), "Keeper");
    // The new object belongs to the current scene when persistence is not asked for.
    EXPECT_EQ(&made.Owner().GetScene(), &scene());
    EXPECT_EQ(Keeper::Instance(), &made);
}

} // namespace
