/*
 * Starts sets of fake systems from one event and checks the order and the end of the start.
 * Invoking whenToInitialize starts the systems whose dependencies are ready, a system that reports
 * ready lets those waiting for it start, and onAllSystemsHandled follows once none is left. The
 * fakes write their starts to a shared list, while the fixture counts completions and collects
 * forced starts. The bus facade and the force reporter outlive a single test, so the fixture
 * resets them.
 */
#include "framework/systems/KestrionSystemsInitializer.hpp"

#include "framework/bus/FakeSubsystem.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/systems/ISubsystemCreatorGeneric.hpp"
#include "support/EngineFixture.hpp"

#include <memory>
#include <string>
#include <vector>

namespace {

namespace bus = Kestrion::Packages::Subsystem;
using bus::Ads::AdsCommands;
using bus::Initializer::InitializerEvents;

// Reports ready inside Initialize when told to; records the order of starts and whether
// a start happened while another system's Initialize was still running.
class FakeSystem : public KestrionSystem {
public:
    FakeSystem(std::string name, std::vector<std::string>& starts, bool readyAtOnce)
        : KestrionSystem(std::move(name)), _starts(starts), _readyAtOnce(readyAtOnce) {}

    void Initialize() override {
        KestrionSystem::Initialize();
        // depth is above zero only while another fake is still inside Initialize, so a start made
        // from within its MarkInitialized would be logged as "Dependent (nested)" and fail the
        // comparison.
        _starts.push_back(depth > 0 ? Name() + " (nested)" : Name());
        ++depth;
        if (_readyAtOnce) {
            MarkInitialized();
        }
        --depth;
    }

    // Shared by all fakes, since the nesting to be found is between different systems. Each
    // Initialize takes back its own increment, so it is 0 again for the next test.
    inline static int depth = 0;

private:
    // The list belongs to the fixture and must outlive the system.
    std::vector<std::string>& _starts;
    bool _readyAtOnce;
};

// A system that is ready at once and also brings its own bus adapter. The 5 is what that adapter
// answers to GetStatus.
class AdapterOwningSystem : public FakeSystem, public ISubsystemCreatorGeneric {
public:
    AdapterOwningSystem(std::vector<std::string>& starts, std::vector<std::string>& log)
        : FakeSystem("Owner", starts, true), _log(log) {}
    std::unique_ptr<bus::Subsystem> CreateSubsystem() override {
        return std::make_unique<bustest::FakeAdsSubsystem>("owned", _log, std::any(5));
    }

private:
    std::vector<std::string>& _log;
};

class InitializerTest : public testsupport::EngineFixture {
protected:
    InitializerTest() {
        bus::Facade::RemoveInstance();
        whenToInitialize.Subscribe([this] { signals.push_back(bus::Facade::Instance() != nullptr); });
        onAllSystemsHandled.Subscribe([this] { ++completions; });
        KestrionSystem::SetForceInitReporter(
            [this](std::string_view system, double time) { forced.emplace_back(std::string(system), time); });
    }
    ~InitializerTest() override {
        // The reporter is static and captures this fixture. Left in place, a forced start in a
        // later test would call into a destroyed object.
        KestrionSystem::SetForceInitReporter({});
        bus::Facade::RemoveInstance();
    }

    // Puts the systems in the sequence in the order given. Only pointers are stored, so the
    // systems stay owned by the test.
    void Use(std::vector<KestrionSystem*> systems) {
        InitSequence sequence;
        for (KestrionSystem* system : systems) {
            sequence.systemsToInitialize.push_back({system, false});
        }
        initializer.SetSequence(std::move(sequence));
    }

    SimpleEvent whenToInitialize;
    SimpleEvent onAllSystemsHandled;
    // Declared after the two events because it is built from them, and members are built in the
    // order of their declaration.
    KestrionSystemsInitializer initializer{whenToInitialize, onAllSystemsHandled};
    std::vector<bool> signals;
    std::vector<std::string> starts;
    std::vector<std::string> log;
    std::vector<std::pair<std::string, double>> forced;
    int completions = 0;
};

TEST_F(InitializerTest, ADependencyReadyAtOnceStartsItsDependentsInALaterPass) {
    FakeSystem dependent("Dependent", starts, true);
    FakeSystem base("Base", starts, true);
    // Dependent is listed first but needs Base, so the first look passes it over. Base reports
    // ready inside its own Initialize, and Dependent must still wait until that call has returned.
    dependent.SetDependencies({{&base}});
    Use({&dependent, &base});

    whenToInitialize.Invoke();

    EXPECT_EQ(starts, (std::vector<std::string>{"Base", "Dependent"}));
    EXPECT_TRUE(initializer.AllSystemsInitialized());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(initializer.LeftToCallInitialize().empty());
    EXPECT_TRUE(initializer.AwaitingInitResponse().empty());
    // Published on the bus with history: a late subscriber still hears it.
    int late = 0;
    bus::Facade::Instance()->AddSubscriber(
        InitializerEvents::AllSystemsInitialized, [&] { ++late; }, nullptr, true, true);
    EXPECT_EQ(late, 1);
}

TEST_F(InitializerTest, LaterReadinessStartsWaitingSystemsAndAMissingDependencyCountsAsReady) {
    FakeSystem slow("Slow", starts, false);
    FakeSystem waiting("Waiting", starts, true);
    FakeSystem orphan("Orphan", starts, true);
    waiting.SetDependencies({{&slow}});
    orphan.SetDependencies({{nullptr}});
    // Slow starts and stays silent, Waiting is held back by it, and the null dependency of Orphan
    // blocks nothing, so the first signal starts Slow and Orphan.
    Use({&slow, &waiting, &orphan});

    whenToInitialize.Invoke();
    EXPECT_EQ(starts, (std::vector<std::string>{"Slow", "Orphan"}));
    EXPECT_EQ(initializer.AwaitingInitResponse(), (std::vector<KestrionSystem*>{&slow}));
    EXPECT_EQ(completions, 0);

    Step();
    // This one call does the rest without another frame: it starts Waiting, which is ready at
    // once, and so completes the sequence.
    slow.MarkInitialized();
    EXPECT_EQ(starts, (std::vector<std::string>{"Slow", "Orphan", "Waiting"}));
    EXPECT_EQ(completions, 1);
}

TEST_F(InitializerTest, FailsafeDeclaresASilentSystemReadyAfterItsTime) {
    FakeSystem silent("Silent", starts, false);
    silent.SetFailsafe(true, 5.0f);
    Use({&silent});
    whenToInitialize.Invoke();

    // The five seconds run out between frame 299 and frame 301. The check of the reported time
    // allows two frames for the same reason.
    StepFrames(299);
    EXPECT_FALSE(silent.Initialized());
    EXPECT_EQ(completions, 0);
    StepFrames(2);

    EXPECT_TRUE(silent.Initialized());
    EXPECT_TRUE(silent.WasForceInit());
    ASSERT_EQ(forced.size(), 1U);
    EXPECT_EQ(forced[0].first, "Silent");
    EXPECT_NEAR(forced[0].second, 5.0, 2 * kFrame);
    EXPECT_EQ(completions, 1);
}

TEST_F(InitializerTest, FailsafeStaysQuietWhenTheSystemReportsFirstOrIsReset) {
    FakeSystem prompt("Prompt", starts, false);
    prompt.SetFailsafe(true, 5.0f);
    Use({&prompt});
    whenToInitialize.Invoke();
    StepFrames(60);
    prompt.MarkInitialized();
    // Well past the 301 frames a running failsafe needs, so one that had not been stopped would
    // have fired by now.
    StepFrames(400);
    EXPECT_TRUE(forced.empty());
    EXPECT_FALSE(prompt.WasForceInit());

    // A reset stops the running failsafe: only the one of the new start may fire.
    FakeSystem restarted("Restarted", starts, false);
    restarted.SetFailsafe(true, 5.0f);
    restarted.Initialize();
    StepFrames(180);
    restarted.Reset();
    restarted.Initialize();
    // The first start is now 180 + 150 = 330 frames old, so its failsafe would have fired if Reset
    // had left it running. After the next 160 frames the second start is 310 frames old, and its
    // own failsafe has fired.
    StepFrames(150);
    EXPECT_FALSE(restarted.Initialized());
    StepFrames(160);
    EXPECT_TRUE(restarted.Initialized());
    ASSERT_EQ(forced.size(), 1U);
    EXPECT_NEAR(forced[0].second, 5.0, 2 * kFrame);
}

TEST_F(InitializerTest, ASecondStartSignalDoesNotDoubleTheAdapters) {
    AdapterOwningSystem owner(starts, log);
    Use({&owner});
    initializer.SetMockSubsystemSequence(
        {[this] { return std::make_unique<bustest::FakeAdsSubsystem>("mock", log); }});
    initializer.SetSubsystemSequence(
        {[this] { return std::make_unique<bustest::FakeAdsSubsystem>("real", log); }});

    // Both signals run to completion, but each adapter may be on the bus once only, or the command
    // below would be logged twice for it.
    whenToInitialize.Invoke();
    whenToInitialize.Invoke();

    EXPECT_EQ(completions, 2);
    // Drops what was logged during the start, so that just the one command is compared. It reaches
    // the adapters in reverse order of their arrival.
    log.clear();
    bus::Facade::Instance()->Execute(AdsCommands::DisableAudioAds);
    // The owned adapter came last (on readiness), the mock first.
    EXPECT_EQ(log, (std::vector<std::string>{"owned:AdsCommands.DisableAudioAds",
                                             "real:AdsCommands.DisableAudioAds",
                                             "mock:AdsCommands.DisableAudioAds"}));
    // Just the owned adapter was given a status to answer with, and its 5 reaches the caller past
    // the other two.
    EXPECT_EQ(bus::Facade::Instance()->Execute<int>(AdsCommands::GetStatus), 5);
}

TEST_F(InitializerTest, AnEmptySequenceCompletesAtOnce) {
    // No sequence and no adapters were set, so there is nothing to wait for and the signal itself
    // completes the start.
    whenToInitialize.Invoke();
    EXPECT_TRUE(initializer.AllSystemsInitialized());
    EXPECT_EQ(completions, 1);
}

TEST_F(InitializerTest, AnAdapterThatCannotBeMadeStopsTheStart) {
    // The null adapter throws straight through Invoke to whoever raised the start event, and the
    // systems do not count as initialized.
    initializer.SetSubsystemSequence({[]() -> std::unique_ptr<bus::Subsystem> { return nullptr; }});
    EXPECT_THROW(whenToInitialize.Invoke(), std::invalid_argument);
    EXPECT_FALSE(initializer.AllSystemsInitialized());
}

} // namespace
