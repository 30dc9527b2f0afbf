/*
 * Checks integer, boolean, float, string and list variables whose value can come from remote text.
 * Each test puts text into the fake service and then either enables the variable or fires the
 * shared fetch event, since these are the two moments at which a variable reads the service again.
 * The value, the dirty flag and the captured log lines are then compared. The log is also how a
 * test tells a silent fallback to the default from one that warns.
 */
#include "framework/remoteconfig/Variable_Configurable.hpp"

#include "framework/Dispatcher.hpp"
#include "framework/logging/LogUtils.hpp"
#include "platform/RemoteConfigService.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Variable_ConfigurableTest : public testsupport::EngineFixture {
protected:
    Variable_ConfigurableTest() {
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        LogUtils::SetChannelLogLevel("RemoteConfig", LogLevel::Warn);
        // Drops whatever the setup has logged, so a test that expects an exact list of lines sees
        // its own lines alone.
        log.TakeLines();
    }
    // The channel level is set through a static call and outlives the fixture, so it is put back
    // here for the tests that follow.
    ~Variable_ConfigurableTest() override { LogUtils::SetChannelLogLevel("RemoteConfig", LogLevel::None); }

    platform::FakeRemoteConfigService remote;
    BoolEvent onFetch;
    LogCapture log;
};

TEST_F(Variable_ConfigurableTest, AnEmptyRemoteValueRestoresTheDefaultSilentlyOverAStoredOne) {
    IntVariable_Configurable limit{"limit", 10, remote, &onFetch};
    limit.OnEnable();
    limit.Serialized_Load("25");
    int told = 0;
    limit.Subscribe([&told] { ++told; });
    Step();
    // Forgets what the stored value "25" caused, so the count below covers the fetch alone.
    told = 0;

    // Nothing was set for "limit" in the service, so the fetch moves the value from 25 back to 10
    // without telling the subscriber.
    onFetch.Invoke(true);
    EXPECT_EQ(limit.Value(), 10);
    Step();
    EXPECT_EQ(told, 0);
    EXPECT_THAT(log.TakeLines(), IsEmpty());
}

TEST_F(Variable_ConfigurableTest, SyncsOnEnableAndOnEveryFetchUntilDisabled) {
    IntVariable_Configurable limit{"limit", 10, remote, &onFetch};
    remote.SetValue("limit", "12");
    limit.OnEnable();
    EXPECT_EQ(limit.Value(), 12);
    EXPECT_TRUE(limit.isDirty()) << "a remote value is saved by the variable's group";
    // Enabling twice must not add a second listener.
    limit.OnEnable();
    EXPECT_EQ(onFetch.ListenerCount(), 1u);

    remote.SetValue("limit", "13");
    // The event's argument does not decide whether to sync: with false the new 13 is still read.
    onFetch.Invoke(false);
    EXPECT_EQ(limit.Value(), 13);
    limit.OnDisable();
    remote.SetValue("limit", "14");
    onFetch.Invoke(true);
    EXPECT_EQ(limit.Value(), 13);
}

// Each kind reads the remote text its own way; text that does not read keeps the default.
TEST_F(Variable_ConfigurableTest, EachKindReadsItsRemoteText) {
    IntVariable_Configurable number{"number", 7, remote, &onFetch};
    BoolVariable_Configurable flag{"flag", false, remote, &onFetch};
    FloatVariable_Configurable ratio{"ratio", 0.5f, remote, &onFetch};
    StringVariable_Configurable text{"text", "plain", remote, &onFetch};
    IntArrayVariable_Configurable list{"list", {1}, remote, &onFetch};
    StringArrayVariable_Configurable names{"names", {"a"}, remote, &onFetch};
    const auto sync = [&](const std::string& key, const std::string& value) {
        remote.SetValue(key, value);
        onFetch.Invoke(true);
    };
    [](auto&... variable) { (variable.OnEnable(), ...); }(number, flag, ratio, text, list, names);

    // 3000000000 - 4294967296 = -1294967296, the low 32 bits read as a signed number.
    sync("number", "3000000000");
    EXPECT_EQ(number.Value(), -1294967296) << "the 64-bit value truncated to 32 bits";
    sync("number", "-4294967297");
    EXPECT_EQ(number.Value(), -1);
    sync("flag", " Yes ");
    EXPECT_TRUE(flag.Value());
    sync("ratio", "0.25");
    EXPECT_FLOAT_EQ(ratio.Value(), 0.25f);
    sync("text", "hello, world");
    EXPECT_EQ(text.Value(), "hello, world");
    sync("list", "[4,5]");
    EXPECT_THAT(list.Value(), ElementsAre(4, 5));
    EXPECT_FALSE(list.isDirty()) << "lists load as saved text does";
    // "###" stands for a comma inside an element, and the last comma ends "z" without starting a
    // third element.
    sync("names", "x###y,z,");
    EXPECT_THAT(names.Value(), ElementsAre("x,y", "z"));
    log.TakeLines();

    // These two texts wait in the service until the one fetch inside sync, so all three variables
    // fail together and warn in the order in which they were enabled. The number goes to its
    // default 7, neither to 12 nor to the earlier -1.
    remote.SetValue("number", "12.5");
    remote.SetValue("flag", "maybe");
    sync("ratio", "half");
    EXPECT_EQ(number.Value(), 7);
    EXPECT_FALSE(flag.Value());
    EXPECT_FLOAT_EQ(ratio.Value(), 0.5f);
    EXPECT_THAT(
        log.TakeLines(),
        ElementsAre(WarningLine("[REMOTECONFIG] [number] - remote value does not read; keeping the default"),
                    WarningLine("[REMOTECONFIG] [flag] - remote value does not read; keeping the default"),
                    WarningLine("[REMOTECONFIG] [ratio] - remote value does not read; keeping the default")));
}

} // namespace
