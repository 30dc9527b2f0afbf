/*
 * Runs the HTTP client against a test server and checks what reaches the caller. A request goes
 * out through Send, and its result is posted to the TestMainQueue, which runs the callback while
 * the test thread drains it. Tests therefore send, drain and then read their Delivery without a
 * lock, because callback and checks share one thread. Failures without an HTTP reply arrive the
 * same way, with status 0 and an error text.
 */
#include "platform/HttpClient.hpp"

#include "platform/PreferenceTestSupport.hpp"
#include "platform/TestMainQueue.hpp"
#include "support/HttpTestServer.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;
using test::HttpTestReply;
using test::HttpTestRequest;
using test::HttpTestServer;
using test::TestMainQueue;

// Collects one request's deliveries and the thread each ran on.
struct Delivery {
    int count = 0;
    HttpResponse response;
    std::thread::id thread;

    // The callback holds a bare pointer to this Delivery, so the object must stay in place and
    // outlive every drain that could still run it.
    HttpCallback Callback() {
        return [this](const HttpResponse& r) {
            ++count;
            response = r;
            thread = std::this_thread::get_id();
        };
    }
};

class HttpClientTest : public ::testing::Test {
protected:
    TestMainQueue queue;
    // Declared after the queue so that it is destroyed first, while the queue its poster came from
    // still exists.
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(queue.Poster());

    // Waits for the delivery, then a little longer to catch a second one.
    void AwaitOnce(const Delivery& delivery) {
        ASSERT_TRUE(queue.DrainUntil([&] { return delivery.count > 0; }));
        queue.DrainFor(50ms);
        EXPECT_EQ(delivery.count, 1);
        EXPECT_EQ(delivery.thread, std::this_thread::get_id());
    }
};

struct ReplyCase {
    const char* name;
    HttpTestReply reply;
    long expectedStatus;
    const char* expectedBody;
    bool expectError;
};

TEST_F(HttpClientTest, DeliversEachOutcomeOnceOnTheMainThread) {
    // The error text tells of a missing reply, not of a bad status: 500 leaves it empty and yet
    // does not count as succeeded.
    const ReplyCase cases[] = {
        {"success", {200, R"({"ok":true})", 0ms}, 200, R"({"ok":true})", false},
        {"server error", {500, "boom", 0ms}, 500, "boom", false},
        {"malformed body is passed on as it came", {200, "{not json", 0ms}, 200, "{not json", false},
        {"time-out", {200, "late", 2000ms}, 0, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer server([&](const HttpTestRequest&) { return c.reply; });
        Delivery delivery;
        auto request = HttpRequest::Get(server.Url("/x"));
        // A tenth of the 2000 ms delay in the last case, which must therefore time out; the other
        // cases answer at once.
        request.timeout = 200ms;
        client->Send(request, delivery.Callback());
        AwaitOnce(delivery);
        EXPECT_EQ(delivery.response.statusCode, c.expectedStatus);
        EXPECT_EQ(delivery.response.body, c.expectedBody);
        EXPECT_EQ(!delivery.response.error.empty(), c.expectError);
        EXPECT_EQ(delivery.response.Succeeded(), c.expectedStatus == 200);
    }
}

TEST_F(HttpClientTest, NoServerGivesStatusZeroAndAnError) {
    std::optional<std::string> url;
    {
        // The block ends the server's life but its address is kept, so the request below finds
        // nobody listening.
        HttpTestServer server([](const HttpTestRequest&) { return HttpTestReply{}; });
        url = server.Url("/gone");
    }
    Delivery delivery;
    auto request = HttpRequest::Get(*url);
    request.timeout = 200ms;
    client->Send(request, delivery.Callback());
    AwaitOnce(delivery);
    EXPECT_EQ(delivery.response.statusCode, 0);
    EXPECT_FALSE(delivery.response.error.empty());
}

TEST_F(HttpClientTest, PostSendsJsonBodyHeadersAndBearerToken) {
    HttpTestServer server([](const HttpTestRequest&) { return HttpTestReply{201, "{}", 0ms}; });
    Delivery delivery;
    auto request = HttpRequest::PostJson(server.Url("/submit?a=1"), R"({"score":12})");
    request.headers = {{"X-Game", "tally"}};
    request.bearerToken = "tok123";
    client->Send(request, delivery.Callback());
    AwaitOnce(delivery);
    EXPECT_EQ(delivery.response.statusCode, 201);
    ASSERT_EQ(server.Received().size(), 1u);
    const auto received = server.Received().at(0);
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.target, "/submit?a=1");
    EXPECT_EQ(received.body, R"({"score":12})");
    // Received header names are looked up in lower case, so X-Game is found under x-game.
    EXPECT_EQ(received.headers.at("content-type"), "application/json");
    EXPECT_EQ(received.headers.at("authorization"), "Bearer tok123");
    EXPECT_EQ(received.headers.at("x-game"), "tally");
}

TEST_F(HttpClientTest, CancelledRequestNeverDelivers) {
    HttpTestServer server([](const HttpTestRequest&) { return HttpTestReply{200, "late", 300ms}; });
    Delivery delivery;
    auto handle = client->Send(HttpRequest::Get(server.Url("/slow")), delivery.Callback());
    EXPECT_TRUE(handle.IsPending());
    handle.Cancel();
    EXPECT_FALSE(handle.IsPending());
    // The drain runs well past the 300 ms reply, so a delivery that slipped through the cancel
    // would be counted.
    queue.DrainFor(500ms);
    EXPECT_EQ(delivery.count, 0);
}

TEST_F(HttpClientTest, CancelAfterDeliveryChangesNothing) {
    HttpTestServer server([](const HttpTestRequest&) { return HttpTestReply{200, "done", 0ms}; });
    Delivery delivery;
    auto handle = client->Send(HttpRequest::Get(server.Url("/")), delivery.Callback());
    AwaitOnce(delivery);
    // The handle can still be used after completion; cancelling then must neither deliver again
    // nor alter the response already copied.
    handle.Cancel();
    queue.DrainFor(50ms);
    EXPECT_EQ(delivery.count, 1);
    EXPECT_EQ(delivery.response.body, "done");
}

TEST_F(HttpClientTest, SlowRequestDoesNotHoldBackAFastOne) {
    HttpTestServer server([](const HttpTestRequest& r) {
        return r.target == "/slow" ? HttpTestReply{200, "slow", 3000ms} : HttpTestReply{200, "fast", 0ms};
    });
    Delivery slow;
    Delivery fast;
    client->Send(HttpRequest::Get(server.Url("/slow")), slow.Callback());
    client->Send(HttpRequest::Get(server.Url("/fast")), fast.Callback());
    // The 2000 ms limit is shorter than the slow reply's 3000 ms, so the fast result can arrive in
    // time only if the two requests overlap.
    ASSERT_TRUE(queue.DrainUntil([&] { return fast.count == 1; }, 2000ms));
    EXPECT_EQ(slow.count, 0);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsRequestsInFlight) {
    HttpTestServer server([](const HttpTestRequest&) { return HttpTestReply{200, "late", 3000ms}; });
    Delivery delivery;
    client->Send(HttpRequest::Get(server.Url("/slow")), delivery.Callback());
    // Waiting until the server has seen the request puts it truly in flight. Without this the
    // client could be destroyed before anything was sent.
    ASSERT_TRUE(queue.DrainUntil([&] { return !server.Received().empty(); }));
    client.reset();
    queue.DrainFor(50ms);
    EXPECT_EQ(delivery.count, 0);
}

TEST_F(HttpClientTest, HeaderWithLineBreakIsRefusedBeforeSending) {
    HttpTestServer server([](const HttpTestRequest&) { return HttpTestReply{}; });
    Delivery delivery;
    auto request = HttpRequest::Get(server.Url("/"));
    // The line break would end this header and turn the rest of the value into a second one,
    // X-Admin. The refusal still comes through the callback, like other failures, and the server
    // sees no request.
    request.headers = {{"X-Name", "a\r\nX-Admin: yes"}};
    client->Send(request, delivery.Callback());
    AwaitOnce(delivery);
    EXPECT_EQ(delivery.response.statusCode, 0);
    EXPECT_FALSE(delivery.response.error.empty());
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
    Delivery delivery;
    client->Send(HttpRequest::Get("file:///etc/passwd"), delivery.Callback());
    AwaitOnce(delivery);
    EXPECT_EQ(delivery.response.statusCode, 0);
    EXPECT_TRUE(delivery.response.body.empty());
    EXPECT_FALSE(delivery.response.error.empty());
}

TEST_F(HttpClientTest, LogsNeverShowTokensPrivateBodiesQueriesOrReplies) {
    testing::LogCapture log;
    HttpTestServer server([](const HttpTestRequest&) {
        return HttpTestReply{200, R"({"token":"reply-secret"})", 0ms};
    });
    Delivery first;
    Delivery second;
    // Each secret sits in a different place: the query, the private body, the bearer token and the
    // reply. The token is set on the public request too, since leaving out isPrivate opens up the
    // body but not the token.
    auto privateRequest =
        HttpRequest::PostJson(server.Url("/auth?key=query-secret"), R"({"password":"body-secret"})");
    privateRequest.isPrivate = true;
    privateRequest.bearerToken = "bearer-secret";
    client->Send(privateRequest, first.Callback());
    auto publicRequest = HttpRequest::PostJson(server.Url("/feedback"), R"({"text":"public-words"})");
    publicRequest.bearerToken = "bearer-secret";
    client->Send(publicRequest, second.Callback());
    // Both replies have to be in before the log is searched, or a line written later would be
    // missed.
    ASSERT_TRUE(queue.DrainUntil([&] { return first.count + second.count == 2; }));

    for (const char* secret : {"bearer-secret", "body-secret", "query-secret", "reply-secret"}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
    }
    EXPECT_TRUE(log.Contains("/auth")) << "requests are still logged";
    EXPECT_TRUE(log.Contains("public-words")) << "public bodies may be logged";
}

} // namespace
} // namespace platform
