/*
 * Drives the engine through awkward moments: callbacks that throw, move objects or shut the engine
 * down, components that start disabled, odd paths and odd time scales. A Probe logs the engine
 * callback it receives and then runs the action a test attached to that name, which puts test code
 * inside the engine's own walk over the scene. Activating and enabling act within the call, while
 * Destroy and LoadScene are carried out by the following Step, so the tests step before they check
 * for teardown.
 */
#include "engine/SceneObject.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Logs every callback as "name:Callback" and then runs the action set for it, if any.
class Probe : public engine::Component {
public:
    Probe(std::string name, Log& log) : _name(std::move(name)), _log(log) {}
    // Keyed by the text passed to Hit, which is the method name except for OnApplicationQuit,
    // whose key is "Quit".
    std::map<std::string, std::function<void()>> on;

protected:
    void Awake() override { Hit("Awake"); }
    void OnEnable() override { Hit("OnEnable"); }
    void Start() override { Hit("Start"); }
    void Update() override { Hit("Update"); }
    void LateUpdate() override { Hit("LateUpdate"); }
    void OnDisable() override { Hit("OnDisable"); }
    void OnDestroy() override { Hit("OnDestroy"); }
    void OnApplicationQuit() override { Hit("Quit"); }

private:
    void Hit(const std::string& what) {
        // Logged before the action runs, so a callback that throws still leaves its entry.
        _log.push_back(_name + ":" + what);
        if (auto it = on.find(what); it != on.end()) {
            it->second();
        }
    }
    std::string _name;
    Log& _log;
};

class StartsDisabled : public Probe {
public:
    StartsDisabled(std::string name, Log& log) : Probe(std::move(name), log) { SetEnabled(false); }
};

bool Contains(const Log& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

class EngineEdgeCasesTest : public testsupport::EngineFixture {
protected:
    Log log;
};

TEST_F(EngineEdgeCasesTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    for (const char* callback :
         {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(callback);
        LogCapture capture;
        // Created inactive to hold back Awake and OnEnable until the throwing action is attached
        // and the neighbour added.
        auto& object = scene().CreateObject("faulty", false);
        auto& faulty = object.AddComponent<Probe>("f", log);
        faulty.on[callback] = [] { throw std::runtime_error("boom"); };
        object.AddComponent<Probe>("n", log);
        object.SetActive(true);
        Step();
        // The object lives on until the next Step, which gives it one more Update and LateUpdate
        // before the teardown. That is why those two appear twice in the expected log.
        object.Destroy();
        EXPECT_NO_THROW(Step());
        EXPECT_EQ(log,
                  (Log{"f:Awake", "f:OnEnable", "n:Awake", "n:OnEnable", "f:Start", "n:Start", "f:Update",
                       "n:Update", "f:LateUpdate", "n:LateUpdate", "f:Update", "n:Update", "f:LateUpdate",
                       "n:LateUpdate", "f:OnDisable", "n:OnDisable", "f:OnDestroy", "n:OnDestroy"}));
        const auto lines = capture.TakeLines();
        ASSERT_FALSE(lines.empty());
        // The number of lines depends on the callback: a throwing Update fails in both frames and
        // logs twice, a throwing Awake once.
        for (const auto& line : lines) {
            EXPECT_EQ(line, (LoggedLine{engine::LogSeverity::Error,
                                        std::string(callback) + " failed on 'faulty': boom"}));
        }
        log.clear();
    }
}

TEST_F(EngineEdgeCasesTest, CallbacksThatMoveSiblingsDuringAWalkStillReachEveryOne) {
    struct Case {
        const char* name;
        const char* callback; // on the first child
        std::function<void(engine::SceneObject& parent)> act;
        std::function<void(engine::SceneObject& first)> move;
    };
    const std::vector<Case> cases = {
        {"deactivate; first child leaves for the root", "OnDisable",
         [](auto& parent) { parent.SetActive(false); }, [](auto& first) { first.SetParent(nullptr); }},
        {"deactivate; first child moves last", "OnDisable", [](auto& parent) { parent.SetActive(false); },
         [](auto& first) { first.SetSiblingIndex(2); }},
        {"activate; first child moves last", "OnEnable",
         [](auto& parent) {
             // The probes were already enabled when they were added, before the action was set, so
             // the parent must go off and on to send OnEnable again.
             parent.SetActive(false);
             parent.SetActive(true);
         },
         [](auto& first) { first.SetSiblingIndex(2); }},
        {"destroy; last child moves first", "OnDestroy", [](auto& parent) { parent.Destroy(); },
         [](auto& first) { first.Parent()->Child(2).SetSiblingIndex(0); }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto& parent = scene().CreateObject("parent");
        std::vector<Probe*> probes;
        for (const char* name : {"a", "b", "c"}) {
            probes.push_back(&parent.CreateChild(name).AddComponent<Probe>(name, log));
        }
        bool moved = false;
        probes[0]->on[testCase.callback] = [&] {
            // Moves just once, because the cleanup below can raise the same callback again. The
            // action captures locals of this pass, so the objects must be gone before it ends.
            if (!std::exchange(moved, true)) {
                testCase.move(probes[0]->Owner());
            }
        };
        testCase.act(parent);
        Step();
        // After OnDestroy the probes no longer exist, so this case may read the log but not the
        // pointers in `probes`.
        if (std::string(testCase.callback) == "OnDestroy") {
            for (const char* name : {"a", "b", "c"}) {
                EXPECT_TRUE(Contains(log, std::string(name) + ":OnDestroy")) << name;
            }
        } else {
            for (const Probe* probe : probes) {
                // Settled to what its hierarchy says: live exactly when active in it.
                EXPECT_EQ(probe->IsActiveAndEnabled(), probe->Owner().ActiveInHierarchy())
                    << probe->Owner().Name();
            }
        }
        // Destroy leaves the root list as it is until Step, so the index stays valid. In the first
        // case "a" has become a root beside "parent", so destroying the parent alone would not do.
        for (std::size_t i = 0; i < scene().RootCount(); ++i) {
            scene().Root(i).Destroy();
        }
        Step();
        log.clear();
    }
}

TEST_F(EngineEdgeCasesTest, SceneSwitchTearsDownEveryRootWhileCallbacksReorderThem) {
    engine.RegisterScene(0, "next", [](engine::Scene&) {});
    std::vector<engine::SceneObject*> roots;
    for (const char* name : {"a", "b", "c"}) {
        roots.push_back(&scene().CreateObject(name));
        roots.back()->AddComponent<Probe>(name, log);
    }
    // Moves the last root to the front while the first is being torn down. A walk by plain index
    // would then meet "a" again and miss "c".
    roots[0]->GetComponent<Probe>()->on["OnDestroy"] = [&] { roots[2]->SetSiblingIndex(0); };
    Step();
    engine.LoadScene(0);
    Step();
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_TRUE(Contains(log, std::string(name) + ":OnDestroy")) << name;
    }
    log.clear();
    Step(); // no component of the old scene is left on the frame lists
    EXPECT_TRUE(log.empty());
}

TEST_F(EngineEdgeCasesTest, NothingEscapesASubtreeBeingTornDown) {
    auto& parent = scene().CreateObject("parent");
    auto& child = parent.CreateChild("child");
    child.AddComponent<Probe>("c", log);
    auto& keeper = parent.AddComponent<Probe>("p", log);
    // Tries both ways out during teardown: the child to the scene root, the parent to the
    // persistent scene. Neither may succeed, so both root counts end at 0 and the child still gets
    // OnDestroy.
    keeper.on["OnDestroy"] = [&] {
        child.SetParent(nullptr);
        engine.DontDestroyOnLoad(parent);
    };
    Step();
    parent.Destroy();
    Step();
    EXPECT_EQ(scene().RootCount(), 0u);
    EXPECT_EQ(engine.PersistentScene().RootCount(), 0u);
    EXPECT_TRUE(Contains(log, "c:OnDestroy"));
}

TEST_F(EngineEdgeCasesTest, ComponentDisabledInItsConstructorAwakesButStaysOff) {
    auto& off = scene().CreateObject("a").AddComponent<StartsDisabled>("a", log);
    Step();
    // Awake depends on the object being active, not on the component being enabled; the rest waits
    // for SetEnabled(true).
    EXPECT_EQ(log, (Log{"a:Awake"}));
    off.SetEnabled(true);
    Step();
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(EngineEdgeCasesTest, ShutdownFromInsideAFrameFinishesTheFrameFirst) {
    auto& probe = scene().CreateObject("a").AddComponent<Probe>("a", log);
    // Called in the middle of Update, yet LateUpdate still comes before Quit and the teardown, and
    // HasQuit is true once that same Step returns.
    probe.on["Update"] = [this] { engine.Shutdown(); };
    Step();
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Quit",
                        "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(EngineEdgeCasesTest, FindSkipsEmptyPathSegments) {
    auto& board = scene().CreateObject("board");
    auto& row = board.CreateChild("row");
    auto& cell = row.CreateChild("cell");
    row.CreateChild(""); // an unnamed object is never reached through an empty segment
    // Empty segments are dropped, so doubled, leading and trailing slashes change nothing. A path
    // with no segment left, such as "/", finds nothing.
    const std::vector<std::pair<std::string, engine::SceneObject*>> cases = {
        {"board/row/cell", &cell},
        {"board//row/cell", &cell},
        {"/board/row", &row},
        {"board/row/", &row},
        {"", nullptr},
        {"/", nullptr},
        {"board/row//", &row},
        {"board/nope/cell", nullptr},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(scene().Find(path), expected) << '"' << path << '"';
    }
    EXPECT_EQ(board.Find("row//cell"), &cell);
    EXPECT_EQ(row.Find(""), nullptr);
}

TEST_F(EngineEdgeCasesTest, TimeScaleEdgeCases) {
    struct Case {
        const char* name;
        double scale;
        double delta;
        double expectedScaled;
    };
    // Scaled time takes at most 1/3 s from a frame: 2.0 s at scale 1 gives 1/3, while unscaled
    // time gets the full 2.0. Negative and NaN scales count as 0.
    const std::vector<Case> cases = {
        {"long frame clamps scaled time only", 1.0, 2.0, 1.0 / 3.0},
        {"zero scale", 0.0, 0.5, 0.0},
        {"negative scale", -1.0, 0.5, 0.0},
        {"NaN scale", std::numeric_limits<double>::quiet_NaN(), 0.5, 0.0},
    };
    Step(); // the first frame measures nothing
    EXPECT_EQ(engine.DeltaTime(), 0.0);
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        engine.SetTimeScale(testCase.scale);
        // Unscaled time keeps growing across the cases, so the difference over one Step is what
        // can be compared with the delta.
        const double unscaledBefore = engine.UnscaledTime();
        Step(testCase.delta);
        EXPECT_DOUBLE_EQ(engine.DeltaTime(), testCase.expectedScaled);
        EXPECT_DOUBLE_EQ(engine.UnscaledDeltaTime(), testCase.delta);
        EXPECT_DOUBLE_EQ(engine.UnscaledTime() - unscaledBefore, testCase.delta);
        EXPECT_FALSE(std::isnan(engine.Time()));
    }
}

} // namespace
