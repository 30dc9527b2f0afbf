/*
 * Exercises the partner integration from start to outgoing events: the status request, the reply
 * that decides what kind of user this is, and the milestone and ad calls that depend on it. Make
 * wires a ZentrixSystem to the fixture's fakes and variables, Initialize sends request 0, and
 * AnswerStatus replies to it. Later events then appear as further requests, whose bodies Payload
 * decrypts for inspection. The fake cipher is reversible and leaves its text readable, which lets
 * the tests check both what is sent and that none of it is logged.
 */
#include "framework/services/ZentrixSystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/services/ServicesFixture.hpp"
#include "platform/AnalyticsService.hpp"
#include "platform/HttpClient.hpp"
#include "platform/Json.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <regex>

namespace {

using ::testing::IsEmpty;

// Wraps the text so a test can see what was encrypted; anything else does not decrypt.
class FakeCipher : public IZentrixCipher {
public:
    std::string Encrypt(std::string_view plainText) const override {
        return "enc[" + std::string(plainText) + "]";
    }
    std::optional<std::string> Decrypt(std::string_view cipherText) const override {
        // Both ends must match, so the shortest accepted text is "enc[]", which decrypts to an
        // empty string.
        if (!cipherText.starts_with("enc[") || !cipherText.ends_with("]")) {
            return std::nullopt;
        }
        // Drops the four leading characters and the closing bracket, five in all: "enc[ab]" has
        // length 7, and substr(4, 2) gives "ab".
        return std::string(cipherText.substr(4, cipherText.size() - 5));
    }
};

class ZentrixSystemTest : public servicestest::ServicesFixture {
protected:
    ZentrixSystemTest() {
        // One activated milestone worth 10 coins and one that is not activated, so a test can tell
        // the two apart by name.
        milestones.SetValue(ZentrixMilestones{{{true, "chain_5", 10}, {false, "chain_9", 40}}});
        Step(); // variables tell their listeners in the next frame
    }
    void TearDown() override {
        system.reset();
        // The offset is static and outlives the system; without the reset, a value taken from one
        // test's reply would still be there in the next.
        ZentrixSystem::offset = {};
        ServicesFixture::TearDown();
    }

    ZentrixSystem& Make(bool installed = true) {
        ZentrixSystem::Wiring wiring;
        wiring.apiUrl = "https://partner.test/api";
        wiring.collectorUrl = "https://collector.test/";
        wiring.packageId = "com.partner.app";
        wiring.applicationIdentifier = "com.kestrion.tallyworks";
        wiring.milestones = &milestones;
        wiring.enabled = &enabled;
        wiring.cipher = &cipher;
        // Captures installed by value because the system keeps the function after Make returns.
        // The number is the installed version, reported only for the wired package id; any other
        // id counts as not installed.
        wiring.installedApps = [installed](std::string_view id) {
            return installed && id == "com.partner.app" ? std::optional<int>(321) : std::nullopt;
        };
        wiring.analytics = &analytics;
        system = std::make_unique<ZentrixSystem>("ZentrixSystem", http, std::move(wiring));
        return *system;
    }

    // The decrypted "data" member of the index-th request body.
    platform::OrderedJson Payload(std::size_t index) const {
        // Call it only for a request that exists and carries an encrypted body: at() throws on a
        // bad index, and the parsed and decrypted results are dereferenced without a check.
        const auto body = platform::ParseJson<platform::OrderedJson>(http.Requests().at(index).request.body);
        return *platform::ParseJson<platform::OrderedJson>(
            *cipher.Decrypt(body->at("data").get<std::string>()));
    }

    std::string StatusBody(const std::string& banStatus) const {
        // The status is pasted into the JSON text unescaped, so pass plain words without quotes or
        // backslashes.
        const std::string inner = R"({"server_time":"2030-01-01T00:00:00Z","ban_status":")" + banStatus +
                                  R"(","gender":"f","age":31})";
        return platform::DumpCompact(platform::Json{{"data", cipher.Encrypt(inner)}});
    }
    void AnswerStatus(std::size_t index, const std::string& banStatus) {
        http.RespondOk(index, StatusBody(banStatus));
    }

    FakeCipher cipher;
    platform::FakeHttpClient http;
    platform::LocalAnalyticsService analytics;
    ZentrixMilestonesVariable milestones{"zentrix_milestones", std::nullopt};
    BoolVariable enabled{"zentrix_enabled", true};
    std::unique_ptr<ZentrixSystem> system;
};

TEST_F(ZentrixSystemTest, WithoutThePartnerAppNothingIsSentAndTheSystemIsReady) {
    ZentrixSystem& zentrix = Make(false);
    zentrix.Initialize();
    EXPECT_TRUE(zentrix.Initialized());
    EXPECT_EQ(zentrix.Status(), UserStatus_Zentrix::Unknown);
    // Even with the status switched on by hand, the missing partner app keeps the milestone from
    // going out.
    zentrix.ToggleZentrixStatus(true);
    zentrix.FireMilestone("chain_5");
    EXPECT_THAT(http.Requests(), IsEmpty());
    // The absence is still reported once to analytics, as the text "false".
    ASSERT_EQ(analytics.UserProperties().size(), 1u);
    EXPECT_EQ(analytics.UserProperties()[0].name, "is_zentrix_user");
    EXPECT_EQ(analytics.UserProperties()[0].value, "false");
}

TEST_F(ZentrixSystemTest, TheStatusRequestIsAnEncryptedPrivatePostAndItsReplySetsTheStatus) {
    ZentrixSystem& zentrix = Make();
    zentrix.Initialize();
    ASSERT_EQ(http.Requests().size(), 1u);
    const platform::HttpRequest& request = http.Requests()[0].request;
    EXPECT_EQ(request.method, platform::HttpMethod::Post);
    EXPECT_EQ(request.url, "https://partner.test/api/v1/user/status");
    EXPECT_EQ(request.timeout, std::chrono::seconds(10));
    EXPECT_TRUE(request.isPrivate);
    EXPECT_THAT(request.headers,
                ::testing::Contains(std::pair<std::string, std::string>("Content-Type", "application/json")));
    const platform::OrderedJson payload = Payload(0);
    EXPECT_EQ(payload["idfa"], "test");
    // The id differs between requests, so only its shape is checked: lowercase hex in groups of 8,
    // 4, 4, 4 and 12.
    EXPECT_TRUE(std::regex_match(payload["request_id"].get<std::string>(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    EXPECT_TRUE(payload["request_timestamp"].get<std::string>().ends_with("Z"));
    // Sending the request is not enough; the system stays unready until the reply is handled,
    // which happens inside the AnswerStatus call below.
    EXPECT_FALSE(zentrix.Initialized());

    AnswerStatus(0, "not_banned");
    EXPECT_TRUE(zentrix.Initialized());
    EXPECT_EQ(zentrix.Status(), UserStatus_Zentrix::Zentrix);
    EXPECT_EQ(zentrix.Gender(), "f");
    EXPECT_EQ(zentrix.Age(), 31);
    // The reply names a server time in 2030, so an offset of more than a year shows that it came
    // from the reply and not from the device.
    EXPECT_GT(ZentrixSystem::offset.TotalDays(), 365.0);
}

TEST_F(ZentrixSystemTest, EveryOtherStatusReplyLeavesUnknownOrTheStatusItNames) {
    struct Case {
        platform::HttpResponse reply;
        UserStatus_Zentrix status;
    };
    // Three replies are well formed and differ only in the status word. The others fail one stage
    // each: text that does not decrypt, an error code with an otherwise good body, and no response
    // at all.
    const std::vector<Case> cases{
        {{200, StatusBody("banned"), ""}, UserStatus_Zentrix::Banned},
        {{200, StatusBody("restricted"), ""}, UserStatus_Zentrix::Restricted},
        {{200, StatusBody("whatever"), ""}, UserStatus_Zentrix::Unknown},
        {{200, R"({"data":"plain"})", ""}, UserStatus_Zentrix::Unknown},
        {{500, StatusBody("not_banned"), ""}, UserStatus_Zentrix::Unknown},
        {{0, "", "timed out"}, UserStatus_Zentrix::Unknown},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Assigned in place, so references to the client stay valid, and emptied so that the start
        // request of this pass is index 0 again.
        http = {};
        ZentrixSystem& zentrix = Make();
        zentrix.Initialize();
        http.Respond(0, cases[i].reply);
        // A failed check still has to end the wait, or the start would hang on the partner's
        // server.
        EXPECT_TRUE(zentrix.Initialized()) << i;
        EXPECT_EQ(zentrix.Status(), cases[i].status) << i;
    }
}

TEST_F(ZentrixSystemTest, OnlyActivatedMilestonesOfAPartnerUserGoOut) {
    ZentrixSystem& zentrix = Make();
    zentrix.Initialize();
    zentrix.FireMilestone("chain_5");
    EXPECT_EQ(http.Requests().size(), 1u) << "status still unknown";
    AnswerStatus(0, "not_banned");

    // The first name is known but not activated, the second is not in the list; neither adds a
    // request.
    zentrix.FireMilestone("chain_9");
    zentrix.FireMilestone("nothing");
    EXPECT_EQ(http.Requests().size(), 1u);
    zentrix.FireMilestone("chain_5");
    ASSERT_EQ(http.Requests().size(), 2u);
    const platform::HttpRequest& request = http.Requests()[1].request;
    EXPECT_EQ(request.url, "https://collector.test/");
    EXPECT_TRUE(request.isPrivate);
    // The ordered JSON type keeps members as they were written, so this and the list below check
    // the order on the wire and not just the presence of the names.
    EXPECT_EQ(platform::ParseJson<platform::OrderedJson>(request.body)->begin().key(), "type");
    const platform::OrderedJson payload = Payload(1);
    std::vector<std::string> members;
    for (const auto& item : payload.items()) {
        members.push_back(item.key());
    }
    EXPECT_THAT(members, ::testing::ElementsAre("idfa", "name", "coins", "app_bundle", "request_id",
                                                "request_timestamp"));
    // The amount comes from the milestone variable, not from the caller, who passes only the name.
    EXPECT_EQ(payload["coins"], 10);

    // No frame runs before the next call, so the flag has to be read when the milestone fires and
    // not through a later change notice.
    enabled.SetValue(false);
    zentrix.FireMilestone("chain_5");
    EXPECT_EQ(http.Requests().size(), 2u);
}

TEST_F(ZentrixSystemTest, AnAdImpressionNeedsEveryAdValue) {
    ZentrixSystem& zentrix = Make();
    zentrix.Initialize();
    // Makes the user a partner user without answering request 0, which remains the only request
    // until an impression goes out.
    zentrix.ToggleZentrixStatus(true);
    // Seven of the eight values; ad_info_network_placement is left out, and that alone has to stop
    // the first impression.
    NamedPars pars{
        {"ad_platform", "max"}, {"ad_source", "net"}, {"ad_unit_id", "u1"}, {"ad_unit_name", "inter"},
        {"ad_format", "INTER"}, {"currency", "USD"},  {"value", 0.02}};
    zentrix.FireCustomAdImpression(pars);
    EXPECT_EQ(http.Requests().size(), 1u);
    pars["ad_info_network_placement"] = "p";
    zentrix.FireCustomAdImpression(pars);
    ASSERT_EQ(http.Requests().size(), 2u);
    const platform::OrderedJson payload = Payload(1);
    EXPECT_EQ(payload["value"], 0.02);
    // The version that the installedApps function in Make returned.
    EXPECT_EQ(payload["zentrix_version"], 321);
    EXPECT_EQ(payload["bundle_id"], "com.kestrion.tallyworks");
}

TEST_F(ZentrixSystemTest, NoPayloadOrAdvertisingIdReachesALogLine) {
    ZentrixSystem& zentrix = Make();
    zentrix.Initialize();
    // Decrypts to "not json", so the failure comes after decryption, at the point where plain text
    // is at hand and could slip into a message.
    http.RespondOk(0, R"({"data":"enc[not json]"})");
    zentrix.ToggleZentrixStatus(true);
    zentrix.FireMilestone("chain_5");
    // An incomplete impression takes the refusal path, whose log output must not repeat the
    // payload either.
    zentrix.FireCustomAdImpression({{"ad_platform", "max"}});
    StepFrames(3);
    const std::vector<LoggedLine> lines = log.TakeLines();
    ASSERT_FALSE(lines.empty());
    for (const LoggedLine& line : lines) {
        // The prefix would reveal any encrypted body, and the member name checked next would
        // reveal a payload written out in plain text.
        EXPECT_EQ(line.text.find("enc["), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("idfa"), std::string::npos) << line.text;
    }
}

} // namespace
