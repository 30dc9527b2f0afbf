/*
 * Drives the banner handler through a fake mediation, with the tests deciding when a unit fills
 * and then reading back the show and hide calls it received. The fixture starts the ads before the
 * test body runs and collects visibility events beside those calls, so what the mediation is told
 * and what the game is told can be compared. The height cases reuse the same started system with
 * other screen values.
 */
#include "ads/AdsFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace adstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BannerTest : public AdsFixture {
protected:
    BannerTest() {
        StartAds();
        banner().OnBannerVisibilityChanged().Add([this](bool shown) { visibility.push_back(shown); });
    }
    KT_BannerAdsHandler& banner() { return ads->bannerAds(); }

    std::vector<bool> visibility;
};

TEST_F(BannerTest, AWantedBannerShowsWhenAUnitFinishesLoading) {
    banner().Show();
    EXPECT_TRUE(banner().shouldShow());
    EXPECT_THAT(service.BannerCalls(), IsEmpty());

    service.Fill("banner_b");
    EXPECT_THAT(service.BannerCalls(), ElementsAre("show banner_b"));
    EXPECT_TRUE(banner().IsShowing());
    EXPECT_EQ(banner().currentlyShownBanner()->adUnit.id, "banner_b");

    service.Fill("banner_a");
    // The call list keeps its history between reads, so the whole sequence is compared. The swap
    // hides banner_b and shows banner_a, yet the visibility list below gets no false and true for
    // it.
    EXPECT_THAT(service.BannerCalls(),
                ElementsAre("show banner_b", "hide banner_a", "hide banner_b", "show banner_a"))
        << "the first loaded unit takes over";
    banner().Hide();
    EXPECT_FALSE(banner().IsShowing());
    EXPECT_FALSE(banner().shouldShow());
    EXPECT_THAT(visibility, ElementsAre(true, false)) << "told on changes only";
}

TEST_F(BannerTest, ABannerTallerThanTheRoomIsHiddenAndNotTriedAgainUntilTheNextShow) {
    service.Fill("banner_a");
    banner().Show(40.0f, 1920.0f);
    EXPECT_FALSE(banner().IsShowing());
    EXPECT_FALSE(banner().shouldShow());

    // Refusing for lack of room also dropped the wish to show, so this later fill leads to a hide
    // and not to a show.
    service.Fill("banner_b");
    EXPECT_THAT(service.BannerCalls(), ElementsAre("hide banner_a", "hide banner_b"));

    banner().Show(60.0f, 1920.0f);
    EXPECT_TRUE(banner().IsShowing());
}

TEST_F(BannerTest, NoAdsOrARestrictedPartnerKeepTheBannerAwayButWanted) {
    FillAll();
    assets->boughtNoAds.SetValue(true);
    banner().Show();
    // Set before the purchase is lifted, so at each moment one of the two blocks holds and no call
    // slips out between them.
    partner = UserStatus_Zentrix::Restricted;
    assets->boughtNoAds.SetValue(false);
    banner().Show();
    EXPECT_THAT(service.BannerCalls(), IsEmpty());
    EXPECT_TRUE(banner().shouldShow());
}

struct HeightCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    double serviceDensity;
    float dpi;
    std::optional<float> screenScale;
    float expected;
};

class BannerHeightTest : public BannerTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(BannerHeightTest, IsTheAdaptiveHeightInCanvasUnits) {
    const HeightCase& heightCase = GetParam();
    device.SetScreenSize(heightCase.screenWidth, heightCase.screenHeight);
    device.SetScreenDpi(heightCase.dpi);
    service.SetScreenDensity(heightCase.serviceDensity);
    if (heightCase.screenScale) {
        Bus().AddSystem<FunctionSubsystem>(
            typeid(bus::Performance::ResolutionControlCommands),
            [scale = *heightCase.screenScale](const bus::Command&, const std::any&) { return scale; });
    }
    // Height is dp times density times canvas height over screen height: 50 * 3 * 960 / 1920 = 75.
    // Without a density from the service, 320 dpi over the 160 baseline gives 2, hence 50, and
    // with neither known it counts as 1. A screen scale multiplies the result: 50 * 1.5 = 75.
    EXPECT_FLOAT_EQ(banner().GetBannerHeight(960.0f), heightCase.expected);
}

// The fake mediation's banner is 50 dp high; the canvas is half the screen's height.
INSTANTIATE_TEST_SUITE_P(
    Screens, BannerHeightTest,
    ::testing::Values(HeightCase{"DensityFromTheMediation", 1080, 1920, 3.0, 0.0f, {}, 75.0f},
                      HeightCase{"DensityFromTheDpi", 1080, 1920, 0.0, 320.0f, {}, 50.0f},
                      HeightCase{"UnknownDensity", 1080, 1920, 0.0, 0.0f, {}, 25.0f},
                      HeightCase{"ScaledScreen", 1080, 1920, 2.0, 0.0f, 1.5f, 75.0f},
                      HeightCase{"UnknownScreen", 0, 0, 2.0, 0.0f, {}, 0.0f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace adstest
