/*
 * Checks when InternetReachability probes, when it becomes ready and which changes it announces.
 * The probe double has two separate inputs, whether a network exists and whether a probe succeeds,
 * and it can hold its answers back to imitate a slow check. Tests set these inputs, run frames so
 * that the system's periodic checks happen, then compare the attempt count and the list of
 * announcements. Listeners are added before Initialize so that the first result is not missed.
 */
#include "framework/services/InternetReachability.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/services/ServicesFixture.hpp"
#include "platform/ConnectivityProbe.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// Counts the probe attempts; one held back answers only when the test says.
class CountingProbe : public platform::IConnectivityProbe {
public:
    void Probe(std::function<void(bool)> done) override {
        // Counted before the branch, so a held attempt is included.
        ++attempts;
        if (holdAnswers) {
            held.push_back(std::move(done));
        } else {
            // Answers before Probe returns, so the caller has to cope with a callback that runs
            // inside its own call.
            done(reachable);
        }
    }
    bool NetworkReachable() const override { return network; }
    bool reachable = false;
    bool network = true;
    bool holdAnswers = false;
    std::vector<std::function<void(bool)>> held;
    int attempts = 0;
};

class InternetReachabilityTest : public servicestest::ServicesFixture {
protected:
    void TearDown() override {
        system.reset();
        ServicesFixture::TearDown();
    }

    CountingProbe probe;
    // Declared after probe, which it refers to and which therefore has to be built first.
    std::unique_ptr<InternetReachability> system =
        std::make_unique<InternetReachability>("InternetReachability", probe);
    std::vector<bool> announced;
};

TEST_F(InternetReachabilityTest, TheFirstResultIsAnnouncedEvenWhenItIsFalseThenOnlyChanges) {
    system->onInternetConnectionChanged().Add([this](bool on) { announced.push_back(on); });
    system->Initialize();
    StepFrames(5);
    EXPECT_EQ(probe.attempts, 3) << "three attempts before giving up";
    EXPECT_TRUE(system->Initialized());
    EXPECT_FALSE(system->hasInternet());

    StepFrames(200); // a few more checks, all unreachable
    probe.reachable = true;
    StepFrames(200);
    // The repeated unreachable checks add nothing between the first false and the later true.
    EXPECT_THAT(announced, ElementsAre(false, true));

    servicestest::bus::Facade::Instance()->AddSystem(system->CreateSubsystem());
    EXPECT_TRUE(servicestest::bus::Facade::Instance()->Execute<bool>(
        Kestrion::Packages::Subsystem::Connectivity::ConnectivityCommands::HasInternet));
}

// No network: ready at once, without waiting on a probe; a lost network is announced.
TEST_F(InternetReachabilityTest, WithoutANetworkItIsReadyAtOnceAndProbesNothing) {
    system->onInternetConnectionChanged().Add([this](bool on) { announced.push_back(on); });
    // Set before Initialize, since the choice to skip probing is made at start.
    probe.network = false;
    system->Initialize();
    StepFrames(1);
    EXPECT_TRUE(system->Initialized());
    EXPECT_FALSE(system->hasInternet());
    EXPECT_EQ(probe.attempts, 0);

    probe.network = true;
    probe.reachable = true;
    StepFrames(200);
    EXPECT_TRUE(system->hasInternet());
    // The probe itself would still succeed, so the loss can be noticed only through
    // NetworkReachable.
    probe.network = false;
    StepFrames(200);
    EXPECT_FALSE(system->hasInternet());
    // Starting without a network announced nothing; the list begins with the first successful
    // probe.
    EXPECT_THAT(announced, ElementsAre(true, false));
}

// A sequence that outlasts the check interval is not joined by a second one, so its late
// answer is the only one.
TEST_F(InternetReachabilityTest, OneProbeSequenceRunsAtATime) {
    probe.holdAnswers = true;
    system->Initialize();
    StepFrames(600); // several intervals
    EXPECT_EQ(probe.attempts, 1);
    ASSERT_EQ(probe.held.size(), 1u);
    // Later probes answer at once again. Their answer is false, as reachable was left unset, so
    // the end of the test looks only at the attempt count.
    probe.holdAnswers = false;
    probe.held.front()(true);
    StepFrames(2);
    EXPECT_TRUE(system->hasInternet());
    EXPECT_TRUE(system->Initialized());
    StepFrames(200);
    EXPECT_GT(probe.attempts, 1) << "checks go on once it is back";
}

} // namespace
