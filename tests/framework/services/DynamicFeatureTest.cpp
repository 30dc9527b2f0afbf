/*
 * Covers the parsing and ordering of app versions, the switch that combines a version rule with a
 * remote flag, and how the first installed version is settled. The feature tests share three
 * variables: the helper works with the first installed version, while the feature listens to the
 * rule text and the flag. A changed variable is told to its listeners only in a later frame, so a
 * test has to step after SetValue before it can expect a new answer from an existing feature.
 */
#include "framework/services/DynamicFeature.hpp"

#include "framework/Dispatcher.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(AppVersionTest, ReadsTwoToFourDottedNumbers) {
    for (const char* good : {"1.0", "1.2.3", "10.20.30.40", "0.0"}) {
        EXPECT_TRUE(AppVersion::Parse(good)) << good;
    }
    // Rejected are too few or too many parts, an empty part, a sign, letters, and extra characters
    // before or after the numbers.
    for (const char* bad : {"", "1", "1.2.3.4.5", "1..2", "1.-2", "a.b", "1.2 ", "v1.2", "1.2."}) {
        EXPECT_FALSE(AppVersion::Parse(bad)) << bad;
    }
    // A missing part sorts below a present zero, so 1.2 and 1.2.0 are not equal.
    EXPECT_LT(*AppVersion::Parse("1.2"), *AppVersion::Parse("1.2.0"));
    // Parts compare as numbers: 10 is above 9, although as text "10" would sort first.
    EXPECT_LT(*AppVersion::Parse("1.9.9"), *AppVersion::Parse("1.10"));
}

class DynamicFeatureTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }

    StringVariable firstInstalled{"first_installed_version", ""};
    StringVariable enabledForVersion{"feature_version", ""};
    BoolVariable remoteStatus{"feature_remote", false};
};

TEST_F(DynamicFeatureTest, IsOnWhenTheVersionRuleAndTheRemoteFlagBothHold) {
    struct Case {
        VersionToCheckAgainst against;
        std::string ruleVersion;
        bool remote;
        bool enabled;
    };
    // The app is 2.5.0, first installed with 2.0.
    const std::vector<Case> cases{
        {VersionToCheckAgainst::Current, "2.5.0", true, true},
        {VersionToCheckAgainst::Current, "2.4", true, true},
        {VersionToCheckAgainst::Current, "2.5.1", true, false},
        {VersionToCheckAgainst::Current, "2.5.0", false, false},
        {VersionToCheckAgainst::FirstInstalled, "2.0", true, true},
        {VersionToCheckAgainst::FirstInstalled, "2.1", true, false},
        {VersionToCheckAgainst::FirstInstalled, "1.9.9", false, false},
        {VersionToCheckAgainst::Current, "not a version", true, false},
        {VersionToCheckAgainst::Current, "", true, false},
    };
    // The rule holds when the chosen version is at least the rule version: 2.5.0 meets 2.4 but not
    // 2.5.1. With FirstInstalled the same test uses 2.0, so 2.1 fails.
    for (const Case& c : cases) {
        firstInstalled.SetValue("2.0");
        KestrionVersionHelper helper("2.5.0", &firstInstalled, [] { return true; });
        enabledForVersion.SetValue(c.ruleVersion);
        remoteStatus.SetValue(c.remote);
        DynamicFeature feature(&helper, &enabledForVersion, &remoteStatus, c.against);
        EXPECT_EQ(feature.IsEnabled(), c.enabled) << c.ruleVersion << " remote " << c.remote;
        // Delivers this case's pending notices while the helper and the feature are still alive,
        // so none is left for the next pass.
        Step();
    }
}

TEST_F(DynamicFeatureTest, AChangedVersionTextIsReadAgainAndListenersHearOfBothInputs) {
    KestrionVersionHelper helper("2.5.0", &firstInstalled, [] { return false; });
    enabledForVersion.SetValue("3.0");
    remoteStatus.SetValue(true);
    DynamicFeature feature(&helper, &enabledForVersion, &remoteStatus, VersionToCheckAgainst::Current);
    int changes = 0;
    feature.Subscribe([&] { ++changes; });
    Step();
    // The values set before subscribing may be told in the frame just run; zeroing leaves only the
    // changes made below.
    changes = 0;
    EXPECT_FALSE(feature.IsEnabled());

    enabledForVersion.SetValue("2.0");
    EXPECT_FALSE(feature.IsEnabled()) << "cached until the change is told";
    Step();
    EXPECT_TRUE(feature.IsEnabled());
    remoteStatus.SetValue(false);
    Step();
    EXPECT_FALSE(feature.IsEnabled());
    // One notice for the version text and one for the remote flag.
    EXPECT_EQ(changes, 2);
}

TEST_F(DynamicFeatureTest, TheFirstInstalledVersionIsOneOnAnUpgradeAndTheAppVersionOnAFreshInstall) {
    for (const bool loaded : {true, false}) {
        // Puts the start value back, because the previous pass left a version here.
        firstInstalled.SetValue("");
        KestrionVersionHelper helper("2.5.0", &firstInstalled, [loaded] { return loaded; });
        ASSERT_TRUE(helper.FirstInstalledVersion());
        // The callback's answer separates the cases: true means that earlier data was loaded,
        // hence an upgrade recorded as 1.0.0, while false records the running version.
        EXPECT_EQ(firstInstalled.Value(), loaded ? "1.0.0" : "2.5.0");
        EXPECT_EQ(*helper.FirstInstalledVersion(), *AppVersion::Parse(loaded ? "1.0.0" : "2.5.0"));
        // Both possible results, 1.0.0 and 2.5.0, lie before 2.6.
        EXPECT_TRUE(helper.FirstInstallBeforeVersion("2.6"));
    }
}

} // namespace
