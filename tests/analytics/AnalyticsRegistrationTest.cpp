/*
 * Registers the analytics systems with a real registry and configures it from the shipped resource
 * files. It then checks that the attribution settings hold click events but no text containing
 * "key", and that the bridge defaults load with their thresholds in order.
 */
#include "analytics/AnalyticsRegistration.hpp"

#include "AnalyticsFixture.hpp"
#include "analytics/AnalyticsBridgeDefaults.hpp"

#include <gtest/gtest.h>

using namespace Kestrion::Tallyworks::Analytics;

namespace {

// Adds nothing to the fixture; it only gives the suite its own name.
class AnalyticsRegistrationTest : public analyticstest::AnalyticsFixture {};

TEST_F(AnalyticsRegistrationTest, TheShippedDataBuildsAndHoldsNoCredentials) {
    const engine::Resources resources(engine::Resources::DefaultRoot());
    platform::LocalAttributionService attribution{{}, ""};
    AttributionDataVariable attributionData{"attribution_data", std::nullopt};
    LongVariable firstOpen{"first_open", 0};
    IntVariable sessions{"session_count", 0};
    platform::DeviceInfo device{platform::DeviceInfoSettings{}};
    KestrionSystemsRegistry registry;
    AnalyticsRegistration::Register(
        registry,
        {analytics, crash, attribution, attributionData, resources, {firstOpen, sessions, device, crash}});
    SimpleEvent start;
    SimpleEvent done;
    KestrionSystemsInitializer initializer{start, done};
    // Other teams' systems may be listed too; only ours need be known here.
    try {
        // Configure may throw over systems that are not registered here. Such an error is accepted
        // as long as its message names neither Analytics nor AppsFlyer.
        registry.Configure(initializer, resources);
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).find("Analytics"), std::string::npos) << error.what();
        EXPECT_EQ(std::string(error.what()).find("AppsFlyer"), std::string::npos) << error.what();
    }

    const std::string config = resources.LoadText(KestrionGameConfig_AppsFlyer::kResource).value_or("");
    EXPECT_EQ(config.find("key"), std::string::npos);
    EXPECT_FALSE(KestrionGameConfig_AppsFlyer::Load(resources).clickEvents.empty());

    const std::optional<AnalyticsBridgeDefaults> defaults = AnalyticsBridgeDefaults::Load(resources);
    // Stops the test here if nothing was loaded, since the next line reads through the optional.
    ASSERT_TRUE(defaults.has_value());
    EXPECT_LT(defaults->zentrixReportBlockUnlockedSmall, defaults->zentrixReportBlockUnlockedLarge);
}

} // namespace
