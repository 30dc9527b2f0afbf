/*
 * Exercises adapters that answer commands through a table of member functions instead of one
 * hand-written dispatch. The adapter fills the table in its constructor, and the groups it serves
 * follow from the commands entered there. Matching payloads are checked by the recorded calls and
 * the returned text. Mismatched ones run as a parameterized set that expects an exception, a
 * single log line and no receiver called.
 */
#include "FakeSubsystem.hpp"
#include "framework/logging/LogChannel.hpp"
#include "support/LogCapture.hpp"

#include <gmock/gmock.h>
#include <tuple>
#include <variant>

namespace bustest {
namespace {

using bus::Inventory::InventoryCommands;

// An adapter with a handler table over several commands of AdsCommands and a command of
// InventoryCommands that takes one of two shapes; it records what its handlers did.
class TableAdapter : public bus::Subsystem {
public:
    // Handlers may take nothing, a plain value or a variant, and may return a value or void. The
    // first three commands share a group, so the four entries yield only two groups, listed in the
    // order they first appear.
    TableAdapter() {
        Handle(AdsCommands::GetStatus, &TableAdapter::GetStatus);
        Handle(AdsCommands::ShowBanner, &TableAdapter::ShowBanner);
        Handle(AdsCommands::DisableAudioAds, &TableAdapter::DisableAudioAds);
        Handle(InventoryCommands::AwardResource, &TableAdapter::AwardResource);
    }

    std::vector<std::string> calls;

private:
    using AwardRequest = bus::HandlerValue<decltype(InventoryCommands::AwardResource)>;

    // Each Ads handler leaves a line in calls, so a test can tell which of them ran and in what
    // order.
    bool GetStatus() {
        calls.emplace_back("status");
        return true;
    }
    void ShowBanner(bool show) { calls.emplace_back(show ? "banner shown" : "banner hidden"); }
    void DisableAudioAds() { calls.emplace_back("audio off"); }
    // The request is a variant, and std::visit picks the lambda for the shape it holds. A shape
    // added to the command without a lambda here would not compile.
    std::string AwardResource(const AwardRequest& request) {
        return std::visit(bus::Overloaded{[](const std::pair<std::string, int>& award) {
                                              return award.first + " x" + std::to_string(award.second);
                                          },
                                          [](const std::tuple<std::string, int, std::string>& award) {
                                              return std::get<0>(award) + " x" +
                                                     std::to_string(std::get<1>(award)) + " from " +
                                                     std::get<2>(award);
                                          }},
                          request);
    }
};

TEST_F(BusTest, AHandlerTableAnswersEachCommandOfItsGroupsAndNoOther) {
    // AddSystem returns the adapter it made, which is how the test gets at the recorded calls.
    auto& adapter = facade().AddSystem<TableAdapter>();
    EXPECT_TRUE(facade().Execute<bool>(AdsCommands::GetStatus));
    facade().Execute(AdsCommands::ShowBanner, true);
    facade().Execute(AdsCommands::ShowBanner, false);
    facade().Execute(AdsCommands::DisableAudioAds);
    EXPECT_EQ(adapter.calls,
              (std::vector<std::string>{"status", "banner shown", "banner hidden", "audio off"}));

    // The pair type is spelled out because std::pair("gem", 2) would deduce const char* for the
    // first part, which is not one of the accepted shapes. The result is the name, " x" and the
    // count.
    EXPECT_EQ(facade().Execute<std::string>(InventoryCommands::AwardResource,
                                            std::pair<std::string, int>("gem", 2)),
              "gem x2");
    EXPECT_EQ(facade().Execute<std::string>(InventoryCommands::AwardResource,
                                            std::tuple<std::string, int, std::string>("gem", 3, "shop")),
              "gem x3 from shop");

    // A command of a served group without a handler is not supported; the groups come from the handlers.
    EXPECT_THROW(facade().Execute(AdsCommands::IsBannerReady), bus::CommandNotSupported);
    // The adapter never fills this list itself; the entries come from its calls to Handle.
    EXPECT_EQ(adapter.Commands,
              (std::vector<std::type_index>{typeid(AdsCommands), typeid(bus::Inventory::InventoryCommands)}));
}

// The command is held by pointer, as commands cannot be copied and are recognized by address. The
// name becomes part of the test's name, so it may hold only characters gtest accepts there. The
// logged text leaves out the channel prefix, which the test adds.
struct WrongPayloadCase {
    const char* name;
    const bus::Command* command;
    std::any payload;
    const char* logged;
};

class WrongPayload : public BusTest, public ::testing::WithParamInterface<WrongPayloadCase> {
protected:
    WrongPayload() {
        // The logger is shared by all tests, so its level is raised only for this fixture and set
        // back to None in the destructor. Lines written before the test are taken out here, which
        // lets the test demand an exact list.
        SubsystemLogger::Logger().SetLogLevel(LogLevel::Error);
        captured.TakeLines();
    }
    ~WrongPayload() override { SubsystemLogger::Logger().SetLogLevel(LogLevel::None); }

    LogCapture captured;
};

TEST_P(WrongPayload, IsALoggedErrorAndNoReceiverRuns) {
    const WrongPayloadCase& c = GetParam();
    // The older receiver would run after the newer one: neither may.
    facade().AddSystem<FakeAdsSubsystem>("fake", log);
    // This adapter is newer and is asked first. Its payload check has to end the whole execution,
    // so the fake adapter, which logs whatever command it gets, must stay silent as well.
    auto& adapter = facade().AddSystem<TableAdapter>();
    try {
        facade().Execute(*c.command, c.payload);
        FAIL() << "expected CommandInvalidParameters";
    } catch (const bus::CommandInvalidParameters& e) {
        EXPECT_EQ(e.what(), "Exception: " + c.command->ToString() + ", invalid parameters passed");
        EXPECT_EQ(&e.command(), c.command);
    }
    // Exactly one line is expected, so logging the mismatch twice would fail too.
    EXPECT_THAT(captured.TakeLines(),
                ::testing::ElementsAre(ErrorLine(std::string("[SUBSYSTEM] ") + c.logged)));
    EXPECT_TRUE(adapter.calls.empty());
    EXPECT_TRUE(log.empty());
}

// Types must match exactly: the int 1 is not taken as a bool. An empty payload is reported as
// "none", and a payload sent to a command that takes nothing is an error as well. In the last row
// a bare string fits neither accepted shape, so the message lists both.
INSTANTIATE_TEST_SUITE_P(
    Bus, WrongPayload,
    ::testing::Values(
        WrongPayloadCase{"AnotherType", &AdsCommands::ShowBanner, std::any(1),
                         "Command AdsCommands.ShowBanner expects a payload of type bool but was sent int"},
        WrongPayloadCase{"None", &AdsCommands::ShowBanner, std::any(),
                         "Command AdsCommands.ShowBanner expects a payload of type bool but was sent none"},
        WrongPayloadCase{"OneWhereNoneIsTaken", &AdsCommands::DisableAudioAds, std::any(std::string("x")),
                         "Command AdsCommands.DisableAudioAds expects no payload but was sent std::string"},
        WrongPayloadCase{
            "NoShapeOfAOneOf", &InventoryCommands::AwardResource, std::any(std::string("gem")),
            "Command InventoryCommands.AwardResource expects a payload of one of the types "
            "pair<std::string, int>, tuple<std::string, int, std::string> but was sent std::string"}),
    [](const ::testing::TestParamInfo<WrongPayloadCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace bustest
