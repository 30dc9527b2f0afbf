/*
 * Checks the order in which the engine calls components back and the moments at which objects,
 * scenes and the application change state. A Recorder appends "name:callback" to the test's log,
 * which is then compared with an exact sequence or searched for an entry. Activation and enabling
 * act within the call itself, so they can be checked without a frame; Start, Update, destruction
 * and scene changes need a Step. Clearing the log between setup and action keeps earlier callbacks
 * out of the comparison.
 */
#include "engine/SceneObject.hpp"
#include "support/EngineFixture.hpp"

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(std::string name, Log& log) : _name(std::move(name)), _log(log) {}
    // This and onUpdate run after the entry is logged and from inside the engine's callback, so a
    // test can change things midway.
    std::function<void(Recorder&)> onEnable;
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override {
        Add("OnEnable");
        if (onEnable) {
            onEnable(*this);
        }
    }
    void Start() override { Add("Start"); }
    void Update() override {
        Add("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Add("Quit"); }

private:
    void Add(const std::string& what) { _log.push_back(_name + ":" + what); }
    std::string _name;
    Log& _log;
};

class LifecycleTest : public testsupport::EngineFixture {
protected:
    Log log;
};

TEST_F(LifecycleTest, AddingToActiveObjectAwakesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
    auto& object = scene().CreateObject("a");
    object.AddComponent<Recorder>("a", log);
    // Both arrive before AddComponent returns; Start waits for the next frame and comes ahead of
    // the first Update.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    Step();
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, SwitchSequences) {
    struct Case {
        const char* name;
        std::function<void(engine::SceneObject& parent, engine::SceneObject& child, Recorder& p, Recorder& c)>
            act;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"deactivate parent disables parent then child",
         [](auto& parent, auto&, auto&, auto&) { parent.SetActive(false); },
         {"p:OnDisable", "c:OnDisable"}},
        {"deactivate child only",
         [](auto&, auto& child, auto&, auto&) { child.SetActive(false); },
         {"c:OnDisable"}},
        {"reactivate parent re-enables both without a second Awake",
         [](auto& parent, auto&, auto&, auto&) {
             parent.SetActive(false);
             parent.SetActive(true);
         },
         {"p:OnDisable", "c:OnDisable", "p:OnEnable", "c:OnEnable"}},
        {"disabled component stays quiet when its object toggles",
         [](auto& parent, auto&, auto& p, auto&) {
             // Gives the p:OnDisable. The two switches of the parent that follow reach only the
             // child, since `p` is off by its own flag.
             p.SetEnabled(false);
             parent.SetActive(false);
             parent.SetActive(true);
         },
         {"p:OnDisable", "c:OnDisable", "c:OnEnable"}},
        {"activating a child under an inactive parent sends nothing",
         [](auto& parent, auto& child, auto&, auto&) {
             // Both logged entries come from this call. The child's own flag then goes off and on,
             // but under an inactive parent the child is not live either way.
             parent.SetActive(false);
             child.SetActive(false);
             child.SetActive(true);
         },
         {"p:OnDisable", "c:OnDisable"}},
        {"disable inside enable keeps the pairs",
         [](auto& parent, auto&, auto&, auto& c) {
             parent.SetActive(false);
             // Set while the objects are inactive, so it acts on the OnEnable that follows. The
             // disable inside it sends OnDisable at once, which keeps the two matched.
             c.onEnable = [](Recorder& self) { self.SetEnabled(false); };
             parent.SetActive(true);
         },
         {"p:OnDisable", "c:OnDisable", "p:OnEnable", "c:OnEnable", "c:OnDisable"}},
        {"reparent under an inactive object disables",
         [](auto& parent, auto& child, auto&, auto&) {
             // Created inactive, so moving the child under it disables the child and moving it
             // back enables it again.
             auto& other = parent.GetScene().CreateObject("other", false);
             child.SetParent(&other);
             child.SetParent(&parent);
         },
         {"c:OnDisable", "c:OnEnable"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto& parent = scene().CreateObject("parent");
        auto& child = parent.CreateChild("child");
        auto& p = parent.AddComponent<Recorder>("p", log);
        auto& c = child.AddComponent<Recorder>("c", log);
        // Drops the Awake and OnEnable from the setup, so `expected` lists what `act` alone
        // causes.
        log.clear();
        testCase.act(parent, child, p, c);
        EXPECT_EQ(log, testCase.expected);
        parent.Destroy();
        Step();
        log.clear();
    }
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationEvenWhenComponentDisabled) {
    auto& object = scene().CreateObject("a", false);
    auto& recorder = object.AddComponent<Recorder>("a", log);
    // The component is off before its object is ever active. The first activation still brings
    // Awake, but OnEnable and Start wait for SetEnabled(true).
    recorder.SetEnabled(false);
    Step();
    EXPECT_TRUE(log.empty());
    object.SetActive(true);
    EXPECT_EQ(log, (Log{"a:Awake"}));
    recorder.SetEnabled(true);
    Step();
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToFrameEnd) {
    auto& a = scene().CreateObject("a");
    auto& b = scene().CreateObject("b");
    auto& ra = a.AddComponent<Recorder>("a", log);
    b.AddComponent<Recorder>("b", log);
    Step();
    log.clear();
    engine::SceneObject* target = &b;
    ra.onUpdate = [&target](Recorder&) {
        // Update runs again in the second Step, when `b` no longer exists; clearing the pointer
        // keeps Destroy to a single call.
        if (target != nullptr) {
            target->Destroy();
            target = nullptr;
        }
    };
    Step();
    // `b` is destroyed from within the Update of `a`, yet still gets its own Update and LateUpdate
    // in that frame.
    EXPECT_EQ(log,
              (Log{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_EQ(scene().RootCount(), 1u);
    log.clear();
    Step();
    EXPECT_EQ(log, (Log{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTearsDownChildrenAndNeverAwokenComponentsGetNoOnDestroy) {
    auto& parent = scene().CreateObject("parent");
    parent.AddComponent<Recorder>("p", log);
    // Never active, so its recorder gets no Awake, and without an Awake there is no OnDestroy: the
    // log has no "h:" entry.
    auto& hidden = parent.CreateChild("hidden", false);
    hidden.AddComponent<Recorder>("h", log);
    parent.CreateChild("child").AddComponent<Recorder>("c", log);
    Step();
    log.clear();
    parent.Destroy();
    hidden.Destroy(); // already going with its parent: must not run twice
    Step();
    // OnDisable goes through the whole subtree before the first OnDestroy.
    EXPECT_EQ(log, (Log{"p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate", "p:OnDisable", "c:OnDisable",
                        "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_EQ(scene().RootCount(), 0u);
}

TEST_F(LifecycleTest, ComponentDestroyRemovesOnlyThatComponent) {
    auto& object = scene().CreateObject("a");
    auto& first = object.AddComponent<Recorder>("1", log);
    object.AddComponent<Recorder>("2", log);
    Step();
    log.clear();
    // Carried out at the end of the next frame, as with objects, so `1` gets one more Update and
    // LateUpdate first.
    engine::Destroy(first);
    Step();
    EXPECT_EQ(log,
              (Log{"1:Update", "2:Update", "1:LateUpdate", "2:LateUpdate", "1:OnDisable", "1:OnDestroy"}));
    EXPECT_EQ(object.GetComponentsInChildren<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, ApplicationEventsReachEnabledComponentsAndQuitTearsDown) {
    scene().CreateObject("a").AddComponent<Recorder>("a", log);
    auto& off = scene().CreateObject("off");
    off.AddComponent<Recorder>("off", log);
    // It has had its Awake by now, so it still gets OnDestroy at the end, but being inactive it
    // misses the pause and quit events.
    off.SetActive(false);
    log.clear();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    engine.RequestQuit();
    Step();
    // The pause entries precede Start because no frame has run yet, and the requested quit lets
    // its frame finish first.
    EXPECT_EQ(log, (Log{"a:Pause(true)", "a:Pause(false)", "a:Start", "a:Update", "a:LateUpdate", "a:Quit",
                        "a:OnDisable", "a:OnDestroy", "off:OnDestroy"}));
    EXPECT_TRUE(engine.HasQuit());
}

TEST_F(LifecycleTest, LookupsByNameAndTypeHonourInactiveFlag) {
    auto& root = scene().CreateObject("root");
    auto& hidden = root.CreateChild("hidden", false);
    // `deep` is active itself but sits under an inactive object, which is enough for a type lookup
    // to skip it unless inactive ones are asked for. Lookup by path finds it either way.
    hidden.CreateChild("deep").AddComponent<Recorder>("d", log);
    EXPECT_EQ(scene().Find("root/hidden/deep"), &hidden.Child(0));
    EXPECT_EQ(root.Find("missing"), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 1u);
}

TEST_F(LifecycleTest, PrefabIsBuiltInactiveThenActivated) {
    engine::Prefab prefab{"block", [this](engine::SceneObject& o) {
                              // The object is still inactive while this runs, so "built" is logged
                              // before the Awake of the component added just above it.
                              o.AddComponent<Recorder>("x", log);
                              log.push_back("built");
                          }};
    auto& made = scene().CreateObject("parent").Instantiate(prefab);
    EXPECT_EQ(made.Name(), "block");
    EXPECT_EQ(log, (Log{"built", "x:Awake", "x:OnEnable"}));
}

TEST_F(LifecycleTest, PersistentObjectSurvivesSceneChange) {
    engine.RegisterScene(0, "first",
                         [this](engine::Scene& s) { s.CreateObject("f").AddComponent<Recorder>("f", log); });
    engine.RegisterScene(1, "second",
                         [this](engine::Scene& s) { s.CreateObject("s").AddComponent<Recorder>("s", log); });
    engine.LoadScene(0);
    Step();
    // scene() now gives the scene built by "first", so without DontDestroyOnLoad the keeper would
    // go with `f` at the next load.
    auto& keeper = scene().CreateObject("keeper");
    keeper.AddComponent<Recorder>("k", log);
    engine.DontDestroyOnLoad(keeper);
    log.clear();
    engine.LoadScene(1);
    Step();
    EXPECT_EQ(scene().Name(), "second");
    EXPECT_EQ(engine.PersistentScene().Find("keeper"), &keeper);
    EXPECT_NE(std::find(log.begin(), log.end(), "f:OnDestroy"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "k:OnDestroy"), log.end());
}

TEST_F(LifecycleTest, BackgroundLoadWaitsForActivation) {
    engine.RegisterScene(1, "main", [](engine::Scene& s) { s.CreateObject("m"); });
    auto load = engine.LoadSceneAsync(1);
    load->SetAllowSceneActivation(false);
    int completed = 0;
    load->Completed().Add([&] { ++completed; });
    // Without permission to activate, the load stops at 0.9: five frames leave it not done and the
    // old scene in place.
    StepFrames(5);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_NE(scene().Name(), "main");
    load->SetAllowSceneActivation(true);
    // One frame after permission is enough to activate the scene, finish the load and report
    // completion, once.
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(scene().Name(), "main");
    EXPECT_EQ(completed, 1);
}

} // namespace
