/*
 * Runs the start-up sequence from a systems file in a temporary folder, with the real registration
 * and initializer and fake services behind them. The start event sets it going, the mediation's
 * answer lets it finish, and the done event reports that. The test then finds the ads system by
 * name and checks that the monitor's actions and the no-ads state have reached their places.
 */
#include "ads/AdsRegistration.hpp"

#include "ads/AdsFixture.hpp"
#include "framework/systems/KestrionSystemsInitializer.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "platform/HttpClient.hpp"
#include "support/TempFolder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace adstest {
namespace {

TEST_F(AdsFixture, TheStartUpSequenceMakesAndStartsTheAdsSystemsByName) {
    testsupport::TempFolder folder{"tallyworks-ads-sequence"};
    std::ofstream(folder / "GameConfig_Systems.json") << R"({"systems": [
        {"name": "ANRMonitorSystem", "dependencies": []},
        {"name": "AdsSystem", "dependencies": ["ANRMonitorSystem"]}]})";
    // Applies to every device and needs no recorded event, so the monitor yields its action as
    // soon as it is asked.
    assets->anrDeviceGroupRules.SetValue(ANRDeviceGroupRules{{{{}, 0, {5}}}});
    // No answer is given through this client, so the sequence can finish only if the monitor does
    // not wait for one.
    platform::FakeHttpClient http;
    KestrionSystemsRegistry registry;
    RegisterAdsSystems(registry, {.service = &service,
                                  .http = &http,
                                  .device = &device,
                                  .assets = assets.get(),
                                  .settings = {},
                                  .pauseEvent = &pause,
                                  .currentLevel = &level,
                                  .lastProgressLevel = &level,
                                  .interstitialConditions = {}});
    SimpleEvent start;
    SimpleEvent done;
    KestrionSystemsInitializer initializer(start, done);
    registry.Configure(initializer, engine::Resources(folder.Path()));
    bool allReady = false;
    done.Subscribe([&allReady] { allReady = true; });

    start.Invoke();
    // Until the ads system is ready the handler reports a no-ads period, even though none was
    // bought or started.
    EXPECT_TRUE(assets->noAdsHandler.HasTemporarilyNoAdsActive()) << "waits for the ads system";
    service.AnswerInitialize(true);

    EXPECT_TRUE(allReady);
    auto* system = dynamic_cast<AdsSystem*>(registry.Find("AdsSystem"));
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->HasDeviceGroupAction(ActionsForDeviceGroup::disable_rewarded))
        << "the monitor's decision reached the ads system over the bus";
    EXPECT_TRUE(Bus().Execute<bool>(bus::Ads::AdsCommands::GetStatus));
    EXPECT_FALSE(assets->noAdsHandler.HasTemporarilyNoAdsActive()) << "the no-ads state started with it";
}

} // namespace
} // namespace adstest
