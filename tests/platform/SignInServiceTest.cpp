/*
 * Exercises anonymous sign-in in two modes: with an empty address the service makes up a local
 * account, and with an address it asks a server. The fake HTTP client records requests, and a test
 * answers them by index, in the order they were sent. Results of the local mode arrive through the
 * main queue, so the helpers drain it before they return. Accounts live in a preference store, and
 * reopening that store plays the part of an app restart.
 */
#include "platform/SignInService.hpp"

#include "platform/TestMainQueue.hpp"
#include "support/InMemoryPreferenceStore.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace platform {
namespace {

// Services built by Make use the store, the queue and the HTTP client of the fixture by reference,
// so these must outlive them. They do, because tests keep the services as locals, which are
// destroyed before the fixture.
class SignInTest : public ::testing::Test {
protected:
    test::InMemoryPreferenceStore store;
    test::TestMainQueue queue;
    FakeHttpClient http;
    // Shared by all services a test makes, so the count runs on across a simulated restart instead
    // of starting again at zero.
    int stateChanges = 0;

    std::unique_ptr<LocalSignInService> Make(std::string address, IPreferenceStore& preferences) {
        auto service = std::make_unique<LocalSignInService>(SignInSettings{std::move(address), {}},
                                                            preferences, http, queue.Poster());
        // Added after construction, so an account loaded by the constructor is not counted as a
        // change.
        service->AddStateChangedListener([this] { ++stateChanges; });
        return service;
    }

    std::optional<bool> SignIn(ISignInService& service) {
        // Stays empty when the callback does not run, which a test can tell apart from a reported
        // failure.
        std::optional<bool> result;
        service.SignInAnonymously([&](bool ok) { result = ok; });
        // The callback writes to a local of this function, so queued work has to run before the
        // return.
        queue.RunQueued();
        return result;
    }

    std::optional<std::string> Token(ISignInService& service, bool force) {
        std::optional<std::string> result;
        // An answer without a token and no answer at all both end as nullopt here. A test that
        // must tell them apart needs its own starting value, as the refresh test for another
        // account has.
        service.GetToken(force, [&](std::optional<std::string> token) { result = std::move(token); });
        queue.RunQueued();
        return result;
    }
};

TEST_F(SignInTest, LocalAccountSurvivesRestartUntilSignOut) {
    auto service = Make({}, store);
    EXPECT_FALSE(service->UserId());
    EXPECT_EQ(Token(*service, false), std::nullopt) << "no token while signed out";

    EXPECT_EQ(SignIn(*service), true);
    EXPECT_EQ(stateChanges, 1);
    const auto userId = service->UserId();
    ASSERT_TRUE(userId);
    EXPECT_EQ(userId->size(), 36u);
    const auto token = Token(*service, false);
    ASSERT_TRUE(token);
    EXPECT_EQ(SignIn(*service), true);
    EXPECT_EQ(stateChanges, 1) << "signing in again keeps the account";

    // Opens the saved data anew, so what the second service finds there must have been written by
    // the first one.
    auto reopenedStore = store.Reopened();
    auto restarted = Make({}, reopenedStore);
    EXPECT_EQ(restarted->UserId(), userId);
    EXPECT_EQ(Token(*restarted, false), token);

    const auto refreshed = Token(*restarted, true);
    ASSERT_TRUE(refreshed);
    EXPECT_NE(refreshed, token);
    // A forced refresh must be saved as well, otherwise the next start would bring back the old
    // token.
    EXPECT_EQ(reopenedStore.Reopened().GetString(LocalSignInService::kTokenKey), refreshed);

    restarted->SignOut();
    queue.RunQueued();
    // One change from the first sign-in and one from this sign-out; neither the restart nor the
    // refresh added any.
    EXPECT_EQ(stateChanges, 2);
    EXPECT_FALSE(restarted->UserId());
    EXPECT_FALSE(reopenedStore.Reopened().HasKey(LocalSignInService::kUserIdKey));
}

TEST_F(SignInTest, HttpSignInAndRefreshUseTheServerAccount) {
    auto service = Make("https://auth.test/anonymous", store);
    std::optional<bool> signedIn;
    service->SignInAnonymously([&](bool ok) { signedIn = ok; });
    ASSERT_EQ(http.Requests().size(), 1u);
    const auto& first = http.Requests()[0].request;
    EXPECT_EQ(first.method, HttpMethod::Post);
    EXPECT_TRUE(first.isPrivate);
    http.RespondOk(0, R"({"user_id":"u-42","token":"t-1","expires_in":3600})");
    // The queue is not drained between the reply and this check: the answer to an HTTP request
    // reaches the callback directly.
    EXPECT_EQ(signedIn, true);
    EXPECT_EQ(service->UserId(), "u-42");

    EXPECT_EQ(Token(*service, false), "t-1");
    EXPECT_EQ(http.Requests().size(), 1u) << "a fresh token is served without a request";

    std::optional<std::string> refreshed;
    service->GetToken(true, [&](std::optional<std::string> token) { refreshed = std::move(token); });
    ASSERT_EQ(http.Requests().size(), 2u);
    // The refresh identifies the account by sending the current token, which is why the old t-1 is
    // expected here and not t-2.
    EXPECT_EQ(http.Requests()[1].request.bearerToken, "t-1");
    EXPECT_TRUE(http.Requests()[1].request.isPrivate);
    http.RespondOk(1, R"({"user_id":"u-42","token":"t-2","expires_in":30})");
    EXPECT_EQ(refreshed, "t-2");

    // The last reply gave t-2 a life of 30 seconds, too short for the service to hand it out
    // again, so even an unforced call sends a request. With 3600 seconds, above, it did not.
    service->GetToken(false, [](std::optional<std::string>) {});
    EXPECT_EQ(http.Requests().size(), 3u) << "a token about to expire is refreshed before use";
}

TEST_F(SignInTest, BadServerRepliesLeaveNoAccount) {
    // Each reply has one thing wrong: no token, an empty user id, a negative lifetime, a body that
    // is not JSON, an error status with an otherwise good body, and a request that got no reply.
    const HttpResponse replies[] = {
        {200, R"({"user_id":"u","expires_in":60})", {}},
        {200, R"({"user_id":"","token":"t"})", {}},
        {200, R"({"user_id":"u","token":"t","expires_in":-5})", {}},
        {200, "not json", {}},
        {401, R"({"user_id":"u","token":"t"})", {}},
        {0, {}, "timed out"},
    };
    auto service = Make("https://auth.test/anonymous", store);
    for (std::size_t i = 0; i < std::size(replies); ++i) {
        SCOPED_TRACE(replies[i].body);
        std::optional<bool> signedIn;
        service->SignInAnonymously([&](bool ok) { signedIn = ok; });
        // Each round sends exactly one request, so the index of the reply is also the index of the
        // request.
        http.Respond(i, replies[i]);
        EXPECT_EQ(signedIn, false);
        EXPECT_FALSE(service->UserId());
    }
    EXPECT_EQ(stateChanges, 0);
    EXPECT_FALSE(store.HasKey(LocalSignInService::kTokenKey));
}

TEST_F(SignInTest, RefreshAnsweredForAnotherAccountFails) {
    auto service = Make("https://auth.test/anonymous", store);
    service->SignInAnonymously([](bool) {});
    http.RespondOk(0, R"({"user_id":"u-1","token":"t-1"})");
    // Starts with a value, so that nullopt afterwards proves the callback ran and reported
    // failure.
    std::optional<std::string> refreshed = "unset";
    service->GetToken(true, [&](std::optional<std::string> token) { refreshed = std::move(token); });
    http.RespondOk(1, R"({"user_id":"someone-else","token":"t-9"})");
    EXPECT_EQ(refreshed, std::nullopt);
    // The rejected reply must leave the signed-in account as it was, so its earlier token is still
    // served.
    EXPECT_EQ(Token(*service, false), "t-1");
}

} // namespace
} // namespace platform
