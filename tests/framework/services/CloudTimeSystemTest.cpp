/*
 * Checks how CloudTimeSystem turns a web time reply into an offset from the device clock, and when
 * it counts as ready. The device clock is pinned to a constant, so each expected offset is plain
 * arithmetic on the reply text. A test initializes the system, answers the recorded request by
 * index on the fake HTTP client and steps frames to let the reply and the timers take effect.
 * Replies have to be given before stepping, since the offset is read after the frame.
 */
#include "framework/services/CloudTimeSystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/services/ServicesFixture.hpp"
#include "platform/CrashReportingService.hpp"
#include "platform/DateTime.hpp"
#include "platform/HttpClient.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using platform::DateTime;
using platform::TimeSpan;
using servicestest::bus::Facade;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CloudTimeSystemTest : public servicestest::ServicesFixture {
protected:
    CloudTimeSystemTest() {
        platform::SetClockForTesting([] { return kDeviceNow; });
        AddConnectivity();
    }
    // An empty function takes the pinned clock away again, so it does not carry over to tests
    // outside this fixture.
    ~CloudTimeSystemTest() override { platform::SetClockForTesting({}); }

    void TearDown() override {
        system.reset();
        ServicesFixture::TearDown();
    }

    CloudTimeSystem& Make(std::string address = "https://time.test") {
        system = std::make_unique<CloudTimeSystem>(
            "CloudTimeSystem", http, CloudTimeSystem::Wiring{std::move(address), &pause, &crashReporting});
        return *system;
    }

    // Static, so the clock lambda can read it without capturing the fixture.
    inline static const DateTime kDeviceNow{2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc};

    platform::FakeHttpClient http;
    platform::LocalCrashReportingService crashReporting;
    BoolEvent pause;
    std::unique_ptr<CloudTimeSystem> system;
};

TEST_F(CloudTimeSystemTest, AWorldTimeReplySetsTheOffsetAndTheSystemIsReadyAQuarterSecondLater) {
    // The address ends in a slash here, yet the expected URL has a single one before "api", so
    // joining must not double it.
    CloudTimeSystem& time = Make("https://time.test/");
    time.Initialize();
    ASSERT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(http.Requests()[0].request.url, "https://time.test/api/timezone/Europe/London");

    const std::string reply = R"({"datetime":"2024-03-05T13:01:40.000000+01:00","timezone":"Europe/London"})";
    http.RespondOk(0, reply);
    Step();
    // 13:01:40 at +01:00 is 12:01:40 UTC, 100 seconds ahead of the pinned 12:00:00.
    EXPECT_EQ(time.offset(), TimeSpan::FromSeconds(100));
    EXPECT_EQ(time.GetUtcTimestamp(),
              (kDeviceNow - DateTime::UnixEpoch).Ticks() / TimeSpan::TicksPerSecond + 100);
    EXPECT_THAT(crashReporting.LogLines(), ElementsAre("Time json: " + reply));
    // The offset is already in place, but readiness waits for a further delay that the next
    // fifteen frames cover.
    EXPECT_FALSE(time.Initialized());
    StepFrames(15);
    EXPECT_TRUE(time.Initialized());
    Facade::Instance()->AddSystem(time.CreateSubsystem());
    EXPECT_EQ(Facade::Instance()->Execute<std::int64_t>(
                  Kestrion::Packages::Subsystem::CloudTime::CloudTimeCommands::Timestamp),
              time.GetUtcTimestamp());
}

TEST_F(CloudTimeSystemTest, AFailedOrUnreadableReplyKeepsTheOffsetItHad) {
    CloudTimeSystem& time = Make();
    time.Initialize();
    // A time without a zone is taken as UTC, giving 12:00:30 - 12:00:00 = 30 seconds, the offset
    // that each failure below must leave alone.
    http.RespondOk(0, R"({"datetime":"2024-03-05T12:00:30"})");
    StepFrames(20);
    ASSERT_TRUE(time.Initialized());
    ASSERT_EQ(time.offset(), TimeSpan::FromSeconds(30));

    struct Case {
        platform::HttpResponse reply;
        // A running total, as the recorder is not emptied between cases: the two HTTP failures add
        // nothing, and each unreadable body adds one.
        std::size_t exceptions;
    };
    // Index 0 was the request made at start; each pass sends one more and answers exactly that
    // one.
    std::size_t index = 1;
    for (const Case& c :
         {Case{{500, "", ""}, 0}, Case{{0, "", "timed out"}, 0}, Case{{200, "not json", ""}, 1},
          Case{{200, R"({"datetime":"yesterday"})", ""}, 2}}) {
        time.GetSyncedTime();
        ASSERT_EQ(http.Requests().size(), index + 1);
        http.Respond(index++, c.reply);
        Step();
        EXPECT_EQ(time.offset(), TimeSpan::FromSeconds(30)) << c.reply.body << c.reply.error;
        EXPECT_EQ(crashReporting.Exceptions().size(), c.exceptions);
    }
}

TEST_F(CloudTimeSystemTest, OfflineTheSystemIsReadyAtOnceWithoutARequest) {
    online = false;
    CloudTimeSystem& time = Make();
    time.Initialize();
    EXPECT_TRUE(time.Initialized());
    EXPECT_THAT(http.Requests(), IsEmpty());
    EXPECT_EQ(time.offset(), TimeSpan::Zero);
}

TEST_F(CloudTimeSystemTest, WithoutAnAddressNothingIsSentAndTheDeviceClockStands) {
    CloudTimeSystem& time = Make("");
    time.Initialize();
    // Gives a delayed request the time to show up before the list is checked for being empty.
    StepFrames(20);
    EXPECT_TRUE(time.Initialized());
    EXPECT_THAT(http.Requests(), IsEmpty());
    EXPECT_EQ(time.SynchedTimeUtcNow(), kDeviceNow);
}

TEST_F(CloudTimeSystemTest, PausesDoNotCountAndAResumeResynchronises) {
    CloudTimeSystem& time = Make();
    time.Initialize();
    http.RespondOk(0, R"({"datetime":"2024-03-05T12:00:00Z"})");
    StepFrames(60, 0.1);
    ASSERT_TRUE(time.Initialized());
    const int before = time.SecondsSinceStart();

    pause.Invoke(true);
    // Thirty seconds go by while paused, and none of them may appear in the count.
    StepFrames(300, 0.1);
    pause.Invoke(false);
    EXPECT_EQ(time.SecondsSinceStart(), before);
    // The start made the first request and the resume the second, which stays unanswered here.
    EXPECT_EQ(http.Requests().size(), 2u);

    // Ten frames of 0.1 seconds make the one second expected below, so counting continues from
    // where the pause began.
    StepFrames(10, 0.1);
    EXPECT_EQ(time.SecondsSinceStart(), before + 1);
}

} // namespace
