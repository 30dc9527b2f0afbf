/*
 * Checks the time lookup and the connectivity probe against a fake HTTP client, without a network.
 * A table of reply bodies covers the parsing by itself; the other tests send requests and answer
 * them by index. An empty address means offline for both classes: the answer is then posted to the
 * main queue, and no request goes out.
 */
#include "platform/WorldTimeService.hpp"

#include "platform/ConnectivityProbe.hpp"
#include "platform/TestMainQueue.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WorldTimeServiceTest, ReadsTheFirstUsableTimeMember) {
    struct Case {
        const char* reply;
        std::optional<double> seconds;
    };
    // The usable rows name the same moment, 1700000000 seconds, apart from the half second in one.
    // A zone offset is taken off: 23:13:20+01:00 is 22:13:20 UTC. An unreadable date falls through
    // to the next member, while a number given as text is refused.
    const Case cases[] = {
        {R"({"unixtime":1700000000})", 1700000000.0},
        {R"({"utc_datetime":"2023-11-14T22:13:20.5+00:00"})", 1700000000.5},
        {R"({"datetime":"2023-11-14T23:13:20+01:00"})", 1700000000.0},
        {R"({"datetime":"2023-11-14T22:13:20"})", 1700000000.0}, // no zone: UTC
        {R"({"utc_datetime":"yesterday","unixtime":1700000000})", 1700000000.0},
        {R"({"unixtime":"1700000000"})", std::nullopt},
        {R"({"time":1})", std::nullopt},
        {"[1700000000]", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto parsed = WorldTimeService::ParseReply(c.reply);
        // An assertion, because the comparison below reads both optionals once the parsed one
        // holds a value.
        ASSERT_EQ(parsed.has_value(), c.seconds.has_value());
        if (parsed) {
            EXPECT_DOUBLE_EQ(*parsed, *c.seconds);
        }
    }
}

TEST(WorldTimeServiceTest, ErrorStatusAndOfflineGiveNoTime) {
    test::TestMainQueue queue;
    FakeHttpClient http;
    std::vector<std::optional<double>> results;
    auto record = [&](std::optional<double> seconds) { results.push_back(seconds); };

    WorldTimeService offline({}, http, queue.Poster());
    offline.FetchUtcNow(record);
    EXPECT_TRUE(results.empty()) << "answers later, not inside the call";
    queue.RunQueued();

    WorldTimeService online({"http://time.test/now", std::chrono::milliseconds(200)}, http, queue.Poster());
    online.FetchUtcNow(record);
    ASSERT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(http.Requests()[0].request.timeout, std::chrono::milliseconds(200));
    // The body holds a good time, so the missing result must come from the status.
    http.Respond(0, {500, R"({"unixtime":1700000000})", {}});

    // Checking the whole list shows that each fetch answered exactly once.
    EXPECT_EQ(results, (std::vector<std::optional<double>>{std::nullopt, std::nullopt}));
}

TEST(ConnectivityProbeTest, OnlyACompleteSuccessCountsAsReachable) {
    test::TestMainQueue queue;
    FakeHttpClient http;
    ConnectivityProbe probe({"http://probe.test/204", std::chrono::milliseconds(200)}, http, queue.Poster());
    // Any body will do for a 200. A redirect does not count, since it may come from something in
    // between and not from the probed address, and status 0 stands for no reply.
    const std::pair<HttpResponse, bool> cases[] = {
        {{204, {}, {}}, true},  {{200, "<html>", {}}, true},   {{302, {}, {}}, false},
        {{503, {}, {}}, false}, {{0, {}, "timed out"}, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::optional<bool> reachable;
        probe.Probe([&](bool ok) { reachable = ok; });
        // One request goes out per round, so the case index also names the request.
        http.Respond(i, cases[i].first);
        EXPECT_EQ(reachable, cases[i].second) << "status " << cases[i].first.statusCode;
    }

    ConnectivityProbe offline({}, http, queue.Poster());
    std::optional<bool> reachable;
    offline.Probe([&](bool ok) { reachable = ok; });
    queue.RunQueued();
    EXPECT_EQ(reachable, false);
    // Still the number of table rows, so the offline probe added no request.
    EXPECT_EQ(http.Requests().size(), std::size(cases)) << "an empty address sends nothing";
    EXPECT_FALSE(offline.NetworkReachable()) << "nothing to probe is no network";
}

} // namespace
} // namespace platform
