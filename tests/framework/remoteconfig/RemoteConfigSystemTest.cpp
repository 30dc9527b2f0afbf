/*
 * Runs the start-up of remote config on fake services and records what happens in one list, told,
 * so that order can be checked as well as outcome. Initialize fetches, raises the fetch event that
 * makes variables sync, and then, if a preset name was saved, asks a server for that preset.
 * Whatever fails on the way, the system must still become ready, because start-up waits for it.
 * The preset cases answer or delay the request by hand and look at the variable's value.
 */
#include "framework/remoteconfig/RemoteConfigSystem.hpp"

#include "engine/Engine.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/conditions/Conditions.hpp"
#include "framework/logging/LogUtils.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "platform/RemoteConfigService.hpp"
#include "support/EngineFixture.hpp"
#include "support/InMemoryPreferenceStore.hpp"
#include "support/LogCapture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Parameters = RemoteConfigSystem::Parameters;

// Not valid unless a test sets the flag.
class FixedCondition : public Condition {
public:
    bool IsValid() override { return valid; }
    bool valid = false;
};

// A remote-config system on fake services; its configuration is the shipped one, whose
// preset objects include "board_settings", so a test variable under that key stands in.
class RemoteConfigSystemTest : public testsupport::EngineFixture {
protected:
    // The variable is enabled so that it listens to the fetch event, and its key is the one that
    // presets and service values use below. Lines logged while opening the channel are dropped.
    RemoteConfigSystemTest() {
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        LogUtils::SetChannelLogLevel("RemoteConfig", LogLevel::Warn);
        log.TakeLines();
        variables.Add(level);
        level.OnEnable();
        onFetch.Subscribe(
            [this](bool activated) { told.push_back(activated ? "fetch true" : "fetch false"); });
    }
    // Channel levels outlast the fixture, so the channel is closed again for the tests that
    // follow.
    ~RemoteConfigSystemTest() override { LogUtils::SetChannelLogLevel("RemoteConfig", LogLevel::None); }

    // Builds the system without starting it, so a test can prepare the services and then call
    // Initialize. The report callback reads system, which is set only once construction has
    // finished, so no report may be sent from the constructor. It adds " (ready)" to the name when
    // the report comes after initialization.
    RemoteConfigSystem& Make(std::string presetAddress = "https://presets.example/",
                             Conditions conditions = {}) {
        system = std::make_unique<RemoteConfigSystem>(RemoteConfigSystem::Wiring{
            service, plain, http, onFetch, variables, std::move(presetAddress), "com.kestrion.tallyworks",
            std::move(conditions), [this](std::string_view name, const Parameters& parameters) {
                told.push_back(std::string(name) + (system->Initialized() ? " (ready)" : ""));
                reports.push_back(parameters);
            }});
        system->onSystemInitialized().Add([this] { told.push_back("initialized"); });
        return *system;
    }

    platform::FakeRemoteConfigService service;
    platform::test::InMemoryPreferenceStore plain;
    platform::FakeHttpClient http;
    BoolEvent onFetch;
    PersistedVariables variables;
    // Starts at its default of 3. It is declared after service and onFetch because it is given
    // both.
    IntVariable_Configurable level{"board_settings", 3, service, &onFetch};
    LogCapture log;
    std::vector<std::string> told;
    std::vector<Parameters> reports;
    std::unique_ptr<RemoteConfigSystem> system;
};

TEST_F(RemoteConfigSystemTest, AFetchActivatesSyncsReportsAndIsThenReady) {
    service.SetValue("board_settings", "9");
    // Activation returning false is not a failed fetch: the event carries false, yet the report
    // still says success.
    service.SetActivateResult(false);
    Make().Initialize();

    // On success the report goes out before the system is ready; after a failed fetch the order is
    // reversed.
    EXPECT_THAT(told, ElementsAre("fetch false", "remote_config_fetch", "initialized"));
    EXPECT_THAT(reports, ElementsAre(Parameters{{"status", "success"}}));
    EXPECT_EQ(level.Value(), 9) << "synced on the fetch event";
    EXPECT_EQ(service.FetchCount(), 1);
    EXPECT_THAT(http.Requests(), IsEmpty()) << "no preset was chosen";
}

TEST_F(RemoteConfigSystemTest, AFailedFetchStillSyncsIsReadyAndReportsTheReason) {
    // Loaded with 5 so that the later sync is visible: the service has no value for the key, and
    // the variable falls back to 3.
    level.Serialized_Load("5");
    service.SetFetchResult(false, platform::FetchFailureReason::Throttled);
    Make().Initialize();

    EXPECT_THAT(told, ElementsAre("fetch false", "initialized", "remote_config_fetch (ready)"));
    EXPECT_THAT(reports, ElementsAre(Parameters{{"status", "failure"}, {"reason", "throttled"}}));
    EXPECT_EQ(level.Value(), 3) << "re-synced from the empty value: the default";
}

TEST_F(RemoteConfigSystemTest, AFetchListenerThatThrowsCannotKeepStartUpWaiting) {
    // Subscribed after the fixture's own listener, so "fetch true" is recorded before the
    // exception. The failure path then raises the event with false, which throws again, and the
    // system must still become ready exactly once.
    onFetch.Subscribe([](bool) { throw std::runtime_error("listener broke"); });
    Make().Initialize();
    EXPECT_TRUE(system->Initialized());
    EXPECT_THAT(told, ElementsAre("fetch true", "fetch false", "initialized", "remote_config_fetch (ready)"))
        << "the failure path, once";
}

TEST_F(RemoteConfigSystemTest, UnmetInitConditionsMeanReadyWithoutAFetch) {
    FixedCondition never;
    // The condition returns false, so the fetch is skipped altogether and no report is made.
    Make("", Conditions({&never})).Initialize();
    EXPECT_TRUE(system->Initialized());
    EXPECT_EQ(service.FetchCount(), 0);
    EXPECT_THAT(told, ElementsAre("initialized"));
}

TEST_F(RemoteConfigSystemTest, ASavedPresetIsRequestedEncodedAndAppliedBeforeReady) {
    plain.SetString("saved_preset_name", "big board/2 & more");
    Make().Initialize();
    EXPECT_FALSE(system->Initialized()) << "waits for the preset";
    ASSERT_EQ(http.Requests().size(), 1u);
    // The name is percent-encoded as one path segment: a space becomes %20, "/" becomes %2F and
    // "&" becomes %26. An unescaped slash would split the name into two segments.
    EXPECT_EQ(http.Requests()[0].request.url, "https://presets.example/gamesmanager/v1/remote_config/"
                                              "com.kestrion.tallyworks/presets/big%20board%2F2%20%26%20more");

    // The key with no matching variable is skipped, and the value arrives as text and is parsed to
    // 11.
    http.RespondOk(0, R"({"board_settings": "11", "unknown": "1"})");
    EXPECT_TRUE(system->Initialized());
    EXPECT_EQ(level.Value(), 11);
    EXPECT_FALSE(level.isDirty()) << "loaded as saved text is";
}

// A reply that cannot be used, with the log text expected after the channel and class tags. The
// response lists status, body and transport error.
struct BadPresetReply {
    const char* name;
    platform::HttpResponse response;
    const char* logged;
};

class BadPresetReplyTest : public RemoteConfigSystemTest,
                           public ::testing::WithParamInterface<BadPresetReply> {};

TEST_P(BadPresetReplyTest, IsLoggedAndStartUpGoesOn) {
    plain.SetString("saved_preset_name", "qa");
    Make().Initialize();
    // Clears what start-up logged, so the single line expected below comes from the reply.
    log.TakeLines();
    http.Respond(0, GetParam().response);
    EXPECT_TRUE(system->Initialized());
    // A bad reply must leave the variable at its default.
    EXPECT_EQ(level.Value(), 3);
    EXPECT_THAT(log.TakeLines(), ElementsAre(ErrorLine(std::string("[REMOTECONFIG] [RemoteConfigSystem] ") +
                                                       GetParam().logged)));
}

// A status of 500 fails although its body is valid JSON. Status 0 means no reply came, so the
// transport's own text is logged in its place. A JSON array and text that does not parse share one
// message.
INSTANTIATE_TEST_SUITE_P(
    Replies, BadPresetReplyTest,
    ::testing::Values(
        BadPresetReply{"ServerError", {500, "{}", {}}, "preset 'qa' request failed: status 500"},
        BadPresetReply{
            "Unreachable", {0, {}, "Could not connect"}, "preset 'qa' request failed: Could not connect"},
        BadPresetReply{"NotAnObject", {200, "[1, 2]", {}}, "preset 'qa' reply is not a JSON object"},
        BadPresetReply{"NotJson", {200, "{board", {}}, "preset 'qa' reply is not a JSON object"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RemoteConfigSystemTest, ASlowPresetReplyTimesOutAndALateOneIsIgnored) {
    plain.SetString("saved_preset_name", "qa");
    Make().Initialize();
    // After 240 frames the system is still waiting, and after 301 it has given up, so the time
    // limit lies between the two.
    StepFrames(60 * 4);
    EXPECT_FALSE(system->Initialized());
    StepFrames(61);
    EXPECT_TRUE(system->Initialized());
    // Giving up also cancels the request, so the late 11 has nowhere to go and the value stays 3.
    EXPECT_FALSE(http.RespondOk(0, R"({"board_settings": "11"})")) << "cancelled";
    EXPECT_EQ(level.Value(), 3);
}

TEST_F(RemoteConfigSystemTest, ASavedPresetWithoutAServiceAddressIsSkipped) {
    plain.SetString("saved_preset_name", "qa");
    // With no address there is nothing to ask, so the saved name must not hold up start-up.
    Make("").Initialize();
    EXPECT_TRUE(system->Initialized());
    EXPECT_THAT(http.Requests(), IsEmpty());
}

TEST_F(RemoteConfigSystemTest, TheNextLoadsPresetIsKeptInThePlainStore) {
    // Initialize is not called: the choice is only stored, and a later start reads it.
    Make().SetConfigsForNextLoad("qa");
    EXPECT_EQ(plain.Reopened().GetString("saved_preset_name"), std::optional<std::string>("qa"));
}

} // namespace
