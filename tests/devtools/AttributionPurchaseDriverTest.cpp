/*
 * Tests that the purchase driver sends its purchase event and connects attribution to the command
 * bus only when it finds no bus. Run starts the driver, then sends a probe command through the
 * Facade; whether the probe reaches the local service shows if an adapter is listening.
 */
#include "devtools/AttributionPurchaseTest.hpp"
#include "engine/SceneObject.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "platform/AttributionService.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Attribution::AttributionCommands;

class AttributionPurchaseDriverTest : public testsupport::EngineFixture {
protected:
    // The bus is a shared instance, so it is removed after each test; a leftover one would spoil
    // the fresh-bus case.
    void TearDown() override {
        EngineFixture::TearDown();
        Facade::RemoveInstance();
    }

    // Starts the driver's scene and then asks the bus for an attribution event.
    void Run() {
        scene().CreateObject("Driver").AddComponent<AttributionPurchaseTest>(
            service, attributionData, Kestrion::Tallyworks::Analytics::KestrionGameConfig_AppsFlyer{});
        // The driver needs a frame to run before the probe is sent.
        Step();
        Facade::Instance()->Execute(AttributionCommands::TrackEvent, std::string("bus_probe"));
    }

    platform::LocalAttributionService service{{}, "ad-id"};
    Kestrion::Tallyworks::Analytics::AttributionDataVariable attributionData{"attribution", std::nullopt};
};

const platform::AttributionValues kPurchase{{"af_currency", "EUR"},
                                            {"af_revenue", "200.12"},
                                            {"af_quantity", "1"},
                                            {"af_content_type", "category_a"}};

TEST_F(AttributionPurchaseDriverTest, AFreshBusGetsTheAttributionAdapterBeforeThePurchaseIsSent) {
    Run();
    ASSERT_EQ(service.Events().size(), 2U);
    EXPECT_EQ(service.Events()[0].name, "af_purchase");
    EXPECT_EQ(service.Events()[0].values, kPurchase);
    EXPECT_EQ(service.Events()[1].name, "bus_probe");
}

TEST_F(AttributionPurchaseDriverTest, ABusThatExistsGetsNoSecondAdapter) {
    // With a bus already present no adapter is added, so the probe goes unrecorded. The purchase
    // still arrives, so it does not depend on the adapter.
    Facade::CreateInstance();
    Run();
    ASSERT_EQ(service.Events().size(), 1U);
    EXPECT_EQ(service.Events()[0].name, "af_purchase");
}

} // namespace
