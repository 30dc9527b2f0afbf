#include "framework/services/InternetReachability.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/services/ServicesFixture.hpp"
#include "platform/ConnectivityProbe.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// Counts the probe attempts.
class CountingProbe : public platform::IConnectivityProbe {
public:
    void Probe(std::function<void(bool)> done) override {
        ++attempts;
        done(reachable);
    }
    bool reachable = false;
    int attempts = 0;
};

class InternetReachabilityTest : public servicestest::ServicesFixture {
protected:
    void TearDown() override {
        system.reset();
        ServicesFixture::TearDown();
    }

    CountingProbe probe;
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
    EXPECT_THAT(announced, ElementsAre(false, true));

    servicestest::bus::Facade::Instance()->AddSystem(system->CreateSubsystem());
    EXPECT_TRUE(servicestest::bus::Facade::Instance()->Execute<bool>(
        Kestrion::Packages::Subsystem::Connectivity::ConnectivityCommands::HasInternet));
}

} // namespace
