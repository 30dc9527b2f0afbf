/*
 * Runs the ANR monitor against a fake HTTP client and the ads assets of the fixture. Starting the
 * monitor posts one private request when it has an address, and the answer decides whether a new
 * last-ANR time is stored; readiness follows in either case. The device group rules then turn the
 * model, that time and the present into actions, which the tests read once through the bus and
 * otherwise straight from the rules. The monitor writes into the fixture's assets by pointer, so
 * the assets show what an answer changed.
 */
#include "ads/ANRMonitorSystem.hpp"

#include "ads/ANRMonitorSubsystem.hpp"
#include "ads/AdsFixture.hpp"
#include "platform/HttpClient.hpp"
#include "platform/Json.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace adstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::int64_t kDay = 86'400;

class ANRMonitorTest : public AdsFixture {
protected:
    // Builds the monitor without starting it, so a test can first arrange assets and rules. An
    // empty address stands for having no check service.
    ANRMonitorSystem& Make(std::string checkUrl = "https://anr.test/") {
        monitor = std::make_unique<ANRMonitorSystem>(
            ANRMonitorSystem::Wiring{&http, std::move(checkUrl), "project-7", "idfa-1", "Pixel 3",
                                     &assets->lastANRTimestamp, &assets->anrDeviceGroupRules});
        return *monitor;
    }
    static std::int64_t Now() { return DateTimeExtensions::ToTimestamp(platform::DateTime::UtcNow()); }

    // Declared before the monitor, which holds its address: members are destroyed in reverse
    // order, so the client outlives the monitor.
    platform::FakeHttpClient http;
    std::unique_ptr<ANRMonitorSystem> monitor;
};

TEST_F(ANRMonitorTest, AsksTheCheckServicePrivatelyAndKeepsTheTimeItAnswers) {
    Make().Initialize();
    EXPECT_FALSE(monitor->Initialized()) << "waits for the answer";
    ASSERT_EQ(http.Requests().size(), 1U);
    const platform::HttpRequest& request = http.Requests()[0].request;
    EXPECT_EQ(request.url, "https://anr.test/");
    EXPECT_TRUE(request.isPrivate);
    EXPECT_EQ(*platform::ParseJson(request.body),
              platform::Json::parse(R"({"project":"project-7","ad_id":"idfa-1"})"));

    // The space and the line break around the number must not spoil the reading of it.
    http.RespondOk(0, " 1709290000\n");
    EXPECT_TRUE(monitor->Initialized());
    EXPECT_EQ(assets->lastANRTimestamp.Value(), 1709290000);
}

// Takes the parameter interface rather than TestWithParam, since the fixture already brings in the
// one Test base that is allowed.
class ANRReplyTest : public ANRMonitorTest, public ::testing::WithParamInterface<platform::HttpResponse> {};

TEST_P(ANRReplyTest, AnAnswerWithoutATimeStoresNothingAndTheMonitorIsReadyAnyway) {
    // A known earlier time, so that an overwrite with zero or with part of a bad reply would show.
    assets->lastANRTimestamp.SetValue(42);
    Make().Initialize();
    http.Respond(0, GetParam());
    EXPECT_TRUE(monitor->Initialized());
    EXPECT_EQ(assets->lastANRTimestamp.Value(), 42);
}

INSTANTIATE_TEST_SUITE_P(Replies, ANRReplyTest,
                         ::testing::Values(platform::HttpResponse{200, "", ""},
                                           platform::HttpResponse{200, "yesterday", ""},
                                           platform::HttpResponse{200, "-5", ""},
                                           platform::HttpResponse{500, "1709290000", ""},
                                           platform::HttpResponse{0, "", "timed out"}));

TEST_F(ANRMonitorTest, WithoutAnAddressItIsReadyAtOnceAndServesTheRulesActions) {
    // The action numbers 2, 99, 0, 2 come out as one action: a repeat is reported once, and
    // numbers without an action are dropped.
    assets->anrDeviceGroupRules.SetValue(ANRDeviceGroupRules{{{{}, 0, {2, 99, 0, 2}}}});
    Make("").Initialize();
    EXPECT_TRUE(monitor->Initialized());
    EXPECT_THAT(http.Requests(), IsEmpty());

    Bus().AddSystem(monitor->CreateSubsystem());
    EXPECT_THAT(
        Bus().Execute<DeviceGroupActions>(bus::ANRMonitor::ANRMonitorCommands::GetInitialDeviceGroupActions),
        ElementsAre(ActionsForDeviceGroup::disable_banner));
    EXPECT_THROW(Bus().Execute<bool>(bus::ANRMonitor::ANRMonitorCommands::GetSuspensionActive),
                 bus::CommandNotSupported);
}

struct RuleCase {
    const char* name;
    ANRDeviceGroupRule rule;
    std::int64_t lastAnrDaysAgo; // negative: none recorded
    bool applies;
};

class ANRRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ANRRuleTest, ARuleAppliesToItsModelsWhileTheLastEventIsRecentEnough) {
    const std::int64_t now = 1'800'000'000;
    // Zero means that no event is recorded. Three days ago gives 1'800'000'000 - 3 * 86'400 =
    // 1'799'740'800.
    const std::int64_t lastAnr = GetParam().lastAnrDaysAgo < 0 ? 0 : now - GetParam().lastAnrDaysAgo * kDay;
    ANRDeviceGroupRules rules{{GetParam().rule}};
    const DeviceGroupActions actions = rules.ActionsFor("Pixel 3", lastAnr, now);
    EXPECT_EQ(actions.size(), GetParam().applies ? 1U : 0U);
}

// An empty model list matches every device, and a day limit of 0 asks for no event. A limit of 3
// is inclusive: an event 3 days old still counts, one of 4 days does not, and a missing event
// never meets it.
INSTANTIATE_TEST_SUITE_P(Rules, ANRRuleTest,
                         ::testing::Values(RuleCase{"EveryDevice", {{}, 0, {1}}, -1, true},
                                           RuleCase{"ItsModel", {{"Galaxy", "Pixel 3"}, 0, {1}}, -1, true},
                                           RuleCase{"AnotherModel", {{"Galaxy"}, 0, {1}}, -1, false},
                                           RuleCase{"RecentEvent", {{}, 3, {1}}, 3, true},
                                           RuleCase{"OldEvent", {{}, 3, {1}}, 4, false},
                                           RuleCase{"NoEventRecorded", {{}, 3, {1}}, -1, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace adstest
