/*
 * Runs an AuthSystem against a fake sign-in service and checks the account, the token and the
 * bound variables after start, logout, resume and refresh. Make wires the system to the fixture's
 * fake and variables, the test then calls Initialize, and results are read from the system and
 * from those shared variables. The fake answers within the call, so the expectations on the
 * account need no frame in between. Whether the system may sign in at all is steered by the base
 * fixture's online flag, which the bus reports.
 */
#include "framework/services/AuthSystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/services/ServicesFixture.hpp"
#include "platform/SignInService.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace {

using Kestrion::Packages::Subsystem::Firebase::AuthCommands;
using servicestest::bus::Facade;

class AuthSystemTest : public servicestest::ServicesFixture {
protected:
    AuthSystemTest() {
        // The stub goes on the bus that the base constructor has just created. It keeps a
        // reference to online, so a test can flip the flag later without registering again.
        AddConnectivity();
        signIn.SetToken("secret-token-123");
    }
    void TearDown() override {
        // Destroyed ahead of the base teardown, while the fake and the variables it points to
        // still exist.
        system.reset();
        ServicesFixture::TearDown();
    }

    AuthSystem& Make() {
        // On a second call the new system is built before the old one is destroyed, so both
        // briefly share the same variables.
        system = std::make_unique<AuthSystem>(
            "AuthSystem", signIn, AuthSystem::Wiring{&pause, &loggedWithProvider, &authenticated, &userId});
        // Subscribed before the test calls Initialize; otherwise the refresh raised during start
        // would be missing from the count.
        system->OnTokenRefreshEvent().Add([this] { ++refreshes; });
        return *system;
    }

    platform::FakeSignInService signIn;
    BoolEvent pause;
    BoolVariable loggedWithProvider{"logged_with_provider", true};
    BoolVariable authenticated{"authenticated", false};
    StringVariable userId{"user_id", ""};
    std::unique_ptr<AuthSystem> system;
    int refreshes = 0;
};

TEST_F(AuthSystemTest, AFirstStartSignsInAnonymouslyAndIsReadyWithAToken) {
    AuthSystem& auth = Make();
    auth.Initialize();
    EXPECT_TRUE(auth.Initialized());
    EXPECT_EQ(auth.UserId(), "fake-user");
    EXPECT_EQ(auth.AccessToken(), "secret-token-123");
    EXPECT_TRUE(authenticated.Value());
    EXPECT_EQ(userId.Value(), "fake-user");
    EXPECT_EQ(refreshes, 1);

    Facade::Instance()->AddSystem(auth.CreateSubsystem());
    EXPECT_EQ(Facade::Instance()->Execute<std::string>(AuthCommands::GetAccessToken), "secret-token-123");
    EXPECT_EQ(Facade::Instance()->Execute<std::optional<std::string>>(AuthCommands::GetUserId), "fake-user");
}

TEST_F(AuthSystemTest, SigningOutClearsTheAccountAndSignsInAgain) {
    AuthSystem& auth = Make();
    auth.Initialize();
    // Logout tries to sign in again at once. With the fake failing, that attempt brings no account
    // back and the cleared state can be observed.
    signIn.SetSucceeds(false);
    auth.Logout();
    EXPECT_EQ(auth.UserId(), std::nullopt);
    EXPECT_FALSE(authenticated.Value());
    // The variable starts as true, so false here proves that Logout wrote it.
    EXPECT_FALSE(loggedWithProvider.Value());
    EXPECT_EQ(userId.Value(), "");

    signIn.SetSucceeds(true);
    auth.OnPause(false);
    EXPECT_EQ(auth.UserId(), std::nullopt) << "a resume refreshes tokens, it does not sign in";
    // Goes to the service directly, past the system, to show that the system follows a sign-in it
    // did not start.
    signIn.SignInAnonymously([](bool) {});
    EXPECT_EQ(auth.UserId(), "fake-user");
    EXPECT_TRUE(authenticated.Value());
}

TEST_F(AuthSystemTest, OfflineOrFailingTheSystemIsReadyWithoutAnAccount) {
    for (const bool offline : {true, false}) {
        online = !offline;
        // One cause per pass: first offline with a service that would succeed, then online with
        // one that fails.
        signIn.SetSucceeds(offline);
        AuthSystem& auth = Make();
        auth.Initialize();
        EXPECT_TRUE(auth.Initialized()) << offline;
        EXPECT_EQ(auth.UserId(), std::nullopt) << offline;
        EXPECT_EQ(auth.AccessToken(), "") << offline;
    }
}

TEST_F(AuthSystemTest, AnUnauthorizedReplyForcesARefreshAndAResumeAsksForAFreshToken) {
    AuthSystem& auth = Make();
    auth.Initialize();
    const int forced = signIn.RefreshCount();
    auth.HandleUnauthorizedException();
    EXPECT_EQ(signIn.RefreshCount(), forced + 1);
    pause.Invoke(false);
    EXPECT_EQ(signIn.RefreshCount(), forced + 1) << "a resume does not force";
    // One refresh from the start, one forced by the unauthorized reply and one from the resume.
    EXPECT_EQ(refreshes, 3);

    signIn.SetSucceeds(false);
    // Starts as true so that only the callback can make it false, which it must do before
    // RefreshToken returns.
    bool answered = true;
    auth.RefreshToken(true, [&](bool succeeded) { answered = succeeded; });
    EXPECT_FALSE(answered);
    EXPECT_EQ(auth.AccessToken(), "secret-token-123") << "a failed refresh keeps the last token";
}

TEST_F(AuthSystemTest, TheTokenNeverReachesALogLine) {
    signIn.SetSucceeds(false);
    Make().Initialize();
    signIn.SetSucceeds(true);
    system->Logout();
    signIn.SignInAnonymously([](bool) {});
    system->HandleUnauthorizedException();
    StepFrames(3);
    const std::vector<LoggedLine> lines = log.TakeLines();
    // An empty capture would let the loop below pass without checking a line.
    ASSERT_FALSE(lines.empty());
    for (const LoggedLine& line : lines) {
        EXPECT_EQ(line.text.find("secret-token-123"), std::string::npos) << line.text;
    }
}

} // namespace
