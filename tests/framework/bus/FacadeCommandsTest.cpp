/*
 * Pins down how commands travel over the bus: their text, the errors they raise and which adapter
 * answers. Fake adapters write each executed command to a shared log, from which the tests read
 * call order and count. Plain execution needs an adapter at once, while lazy and awaitable
 * execution wait until one for the command's group is added. A reset drops the adapters as well as
 * the waiting executions.
 */
#include "FakeSubsystem.hpp"

#include <exception>
#include <stdexcept>
#include <type_traits>
#include <typeindex>

namespace bustest {
namespace {

using bus::Analytics::AnalyticsCommands;
using bus::Initializer::InitializerEvents;

TEST(GroupMemberText, NamesGroupAndMember) {
    EXPECT_EQ(AdsCommands::DisableAudioAds.ToString(), "AdsCommands.DisableAudioAds");
    EXPECT_EQ(InitializerEvents::AllSystemsInitialized.ToString(), "InitializerEvents.AllSystemsInitialized");
    // Commands of one group share the group; the instance is the identity.
    EXPECT_EQ(AdsCommands::GetStatus.Group(), AdsCommands::ShowBanner.Group());
    // The group is the type_index of the declaring type, the same value adapters put in their
    // Commands list, which lets a command be matched to an adapter.
    EXPECT_EQ(AdsCommands::GetStatus.Group(), std::type_index(typeid(AdsCommands)));
    EXPECT_NE(AdsCommands::GetStatus.Group(), AnalyticsCommands::LogException.Group());
}

// Only a group's declaration makes its commands and events, so none prints without a name
// and a deferred execution may keep a command's address.
using GetStatusCommand = std::remove_cvref_t<decltype(AdsCommands::GetStatus)>;
static_assert(!std::is_default_constructible_v<AdsCommands>);
static_assert(!std::is_constructible_v<GetStatusCommand, const char*, const char*>);
// A copy would print the same text but have another address, and adapters such as the fake one
// compare addresses to recognize a command.
static_assert(!std::is_copy_constructible_v<GetStatusCommand>);
static_assert(!std::is_default_constructible_v<InitializerEvents>);
static_assert(!std::is_copy_constructible_v<InitializerEvents>);

TEST(CommandExceptionText, MatchesEachKind) {
    const bus::Command& c = AdsCommands::DisableAudioAds;
    // A missing handler and an unsupported command give the same text, so callers must tell them
    // apart by exception type.
    EXPECT_STREQ(bus::CommandHasNoHandler(c).what(), "Exception: AdsCommands.DisableAudioAds ?");
    EXPECT_STREQ(bus::CommandNotSupported(c).what(), "Exception: AdsCommands.DisableAudioAds ?");
    EXPECT_STREQ(bus::CommandSubsystemNotInitialized(c).what(),
                 "Exception: AdsCommands.DisableAudioAds, subsystem not initialized");
    EXPECT_STREQ(bus::CommandInvalidParameters(c).what(),
                 "Exception: AdsCommands.DisableAudioAds, invalid parameters passed");
    // The exception refers to the original command and not to a duplicate, so its address can
    // still be compared.
    EXPECT_EQ(&bus::CommandHasNoHandler(c).command(), &c);
}

TEST_F(BusTest, WithoutHandlerExecuteIsDroppedUnlessAReceiverIsRequired) {
    // The last argument decides: false drops a command nobody handles, true turns the same case
    // into an exception.
    EXPECT_NO_THROW(facade().Execute(AdsCommands::DisableAudioAds, {}, false));
    try {
        facade().Execute(AdsCommands::DisableAudioAds, {}, true);
        FAIL() << "expected CommandHasNoHandler";
    } catch (const bus::CommandHasNoHandler& e) {
        EXPECT_STREQ(e.what(), "Exception: AdsCommands.DisableAudioAds ?");
    }
    // The typed form has no value to return without a handler, so it throws; the two forms below
    // report the absence through a default or a false result.
    EXPECT_THROW(facade().Execute<int>(AdsCommands::GetStatus), bus::CommandHasNoHandler);
    EXPECT_EQ(facade().ExecuteWithDefault<int>(AdsCommands::GetStatus, 7), 7);
    // Starts at 5 so that the 0 read afterwards proves ExecuteTry resets the output on failure.
    int out = 5;
    EXPECT_FALSE(facade().ExecuteTry<int>(AdsCommands::GetStatus, out));
    EXPECT_EQ(out, 0);
}

TEST_F(BusTest, NewestAdapterAnswersAndIsCalledFirst) {
    facade().AddSystem<FakeAdsSubsystem>("old", log, std::any(1));
    facade().AddSystem<FakeAdsSubsystem>("new", log, std::any(2));

    EXPECT_EQ(facade().Execute<int>(AdsCommands::GetStatus), 2);
    int out = 0;
    EXPECT_TRUE(facade().ExecuteTry<int>(AdsCommands::GetStatus, out));
    EXPECT_EQ(out, 2);
    // The typed calls above may have logged too, so the log is emptied to leave only the next
    // call. That untyped call reaches both adapters, newest first, while a typed one returns the
    // newest adapter's answer.
    log.clear();
    facade().Execute(AdsCommands::DisableAudioAds);
    EXPECT_EQ(log, (std::vector<std::string>{"new:AdsCommands.DisableAudioAds",
                                             "old:AdsCommands.DisableAudioAds"}));
    EXPECT_EQ(facade().Systems().size(), 2U);
}

TEST_F(BusTest, AdapterFailuresReachTheCaller) {
    facade().AddSystem<FakeAdsSubsystem>("a", log, std::any(3));
    try {
        // The adapter answers with an int and the caller wants a bool. No conversion is tried: the
        // mismatch is raised with both types named.
        facade().Execute<bool>(AdsCommands::GetStatus);
        FAIL() << "expected CommandReturnTypeInvalid";
    } catch (const bus::CommandReturnTypeInvalid& e) {
        EXPECT_STREQ(e.what(),
                     "Exception: Command AdsCommands.GetStatus returned object of type int while expected "
                     "object type is bool");
        EXPECT_EQ(e.Expected(), typeid(bool));
        EXPECT_EQ(e.Returned(), typeid(int));
    }
    // The fake adapter itself throws this for ShowBanner, and the bus passes it on unchanged.
    EXPECT_THROW(facade().Execute(AdsCommands::ShowBanner), bus::CommandNotSupported);
    // An empty answer reads as the type's default.
    EXPECT_EQ(facade().Execute<int>(AdsCommands::DisableAudioAds), 0);
    EXPECT_THROW(facade().AddSystem(nullptr), std::invalid_argument);
}

TEST_F(BusTest, LazyExecutionWaitsForAnAdapterOfItsGroupAndRunsOnce) {
    int callbacks = 0;
    int answer = 0;
    // No adapter exists yet, so both executions are stored and nothing is logged.
    facade().ExecuteLazy(AdsCommands::DisableAudioAds, {}, [&] { ++callbacks; });
    facade().ExecuteLazy<int>(AdsCommands::GetStatus, {}, [&](int value) { answer = value; });
    EXPECT_TRUE(log.empty());

    // An adapter of an unrelated group, whose arrival must not release the stored executions.
    struct OtherGroup : bus::Subsystem {
        void AddSupportedCommandGroups() override { Commands.emplace_back(typeid(AnalyticsCommands)); }
        std::any ExecuteCommand(const bus::Command&, const std::any&) override { return {}; }
    };
    facade().AddSystem<OtherGroup>();
    EXPECT_TRUE(log.empty());

    // Adding the adapter runs the stored executions before AddSystem returns, in the order they
    // were requested.
    facade().AddSystem<FakeAdsSubsystem>("first", log, std::any(9));
    EXPECT_EQ(log,
              (std::vector<std::string>{"first:AdsCommands.DisableAudioAds", "first:AdsCommands.GetStatus"}));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(answer, 9);

    // The log stays at two entries, which shows that the stored executions were removed once they
    // had run.
    facade().AddSystem<FakeAdsSubsystem>("second", log, std::any(4));
    EXPECT_EQ(log.size(), 2U);
    EXPECT_EQ(callbacks, 1);
}

// With an adapter present nothing is stored and the callback runs inside the call. The payload
// true makes the fake adapter throw, and that error leaves ExecuteLazy directly.
TEST_F(BusTest, LazyExecutionWithAHandlerRunsAtOnce) {
    facade().AddSystem<FakeAdsSubsystem>("a", log);
    bool called = false;
    facade().ExecuteLazy(AdsCommands::DisableAudioAds, {}, [&] { called = true; });
    EXPECT_TRUE(called);
    // Failures of an immediate run are the caller's.
    EXPECT_THROW(facade().ExecuteLazy(AdsCommands::DisableAudioAds, std::any(true)),
                 bus::CommandInvalidParameters);
}

TEST_F(BusTest, AwaitableExecuteCompletesWithResultOrError) {
    engine::Task<bool> done = facade().AwaitableExecute(AdsCommands::DisableAudioAds);
    // This payload makes the fake adapter throw later, while AddSystem runs. The error must end up
    // in this task and not escape from AddSystem; Result then rethrows it.
    engine::Task<bool> failing = facade().AwaitableExecute(AdsCommands::DisableAudioAds, std::any(true));
    engine::Task<int> status = facade().AwaitableExecute<int>(AdsCommands::GetStatus);
    EXPECT_FALSE(done.IsCompleted());
    EXPECT_FALSE(status.IsCompleted());

    facade().AddSystem<FakeAdsSubsystem>("a", log, std::any(12));

    ASSERT_TRUE(done.IsCompleted());
    EXPECT_TRUE(done.Result());
    ASSERT_TRUE(status.IsCompleted());
    EXPECT_EQ(status.Result(), 12);
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), bus::CommandInvalidParameters);
}

TEST_F(BusTest, ResetForgetsAdaptersAndWaitingLazyExecutions) {
    facade().AddSystem<FakeAdsSubsystem>("a", log);
    bool lateRun = false;
    // No adapter of this group exists, so the execution is still waiting when the reset comes.
    facade().ExecuteLazy(AnalyticsCommands::LogException, {}, [&] { lateRun = true; });
    facade().ResetInstance();

    // Nothing handles the command now, and without the third argument that is no error. The empty
    // log shows the old adapter is gone.
    facade().Execute(AdsCommands::DisableAudioAds);
    EXPECT_TRUE(log.empty());
    struct Analytics : bus::Subsystem {
        void AddSupportedCommandGroups() override { Commands.emplace_back(typeid(AnalyticsCommands)); }
        std::any ExecuteCommand(const bus::Command&, const std::any&) override { return {}; }
    };
    // This adapter would have released the waiting execution had the reset kept it.
    facade().AddSystem<Analytics>();
    EXPECT_FALSE(lateRun);
}

} // namespace
} // namespace bustest
