/*
 * Checks how the safe area is worked out from the device's area and an ad banner, and how changes
 * reach listeners, the command bus and UI panels. The fixture sets a fake screen, creates the bus
 * and counts both kinds of notification; tests then call Initialize and change the banner or the
 * screen. Banner changes take effect at once through a callback, while device changes are picked
 * up by a periodic check that needs some frames to pass. Screen and bus are global, so the fixture
 * puts them back afterwards.
 */
#include "shell/SafeAreaSystem.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "shell/SafeAreaSubsystem.hpp"
#include "shell/uitools/SafeAreaBehaviour.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::SafeArea::SafeAreaCommands;
using Kestrion::Packages::Subsystem::SafeArea::SafeAreaEvents;

// Measured from the bottom of the screen: 80 stay free below and 2400 - 80 - 2200 = 120 above.
constexpr engine::Rect kDevice{0, 80, 1080, 2200};

class FakeBanner : public ISafeAreaBanner {
public:
    bool IsShowing() const override { return showing; }
    // Gives a height for the upright screen of 2400 and 0 for anything else, so passing a wrong
    // dimension shows up as an area without the banner's inset.
    float GetBannerHeight(float screenHeight) const override { return screenHeight == 2400 ? 150.0f : 0.0f; }
    void FollowVisibility(const engine::Callback<void(bool)>& callback) override { visibility.Add(callback); }
    void UnfollowVisibility(const engine::Callback<void(bool)>& callback) override {
        visibility.Remove(callback);
    }
    // What the handler does when a banner comes or goes.
    void Set(bool shown) {
        // Set before the event goes out, so that a listener asking IsShowing from its callback
        // gets the new state.
        showing = shown;
        visibility.Invoke(shown);
    }

    bool showing = false;
    engine::Event<bool> visibility;
};

// A 1080 × 2400 phone whose notch and home bar leave (0, 80, 1080, 2200) safe.
class SafeAreaSystemTest : public testsupport::EngineFixture {
protected:
    // The members, the system among them, are constructed before this body runs. Tests therefore
    // call Initialize themselves, once screen, bus and counters are in place.
    SafeAreaSystemTest() {
        engine::Screen::Set(1080, 2400, 160.0f, kDevice);
        Facade::CreateInstance();
        Facade::Instance()->AddSubscriber(SafeAreaEvents::SafeAreaChanged, [this] { ++published; });
        system.onSafeAreaChanged().Add([this] { ++notified; });
    }
    ~SafeAreaSystemTest() override {
        Facade::RemoveInstance();
        engine::Screen::Set(1080, 1920);
    }

    // 20 frames are enough for the periodic check to run.
    void SlowCycle() { StepFrames(20); }

    FakeBanner banner;
    bool withBanner = true;
    // The lambda is asked again on later use, so clearing withBanner during a test takes the ads
    // service away from a running system.
    SafeAreaSystem system{
        {.bannerAds = [this]() -> ISafeAreaBanner* { return withBanner ? &banner : nullptr; }}};
    int notified = 0;
    int published = 0;
};

TEST_F(SafeAreaSystemTest, AShownBannerRaisesTheBottomByItsHeightUntilItHides) {
    system.Initialize();
    EXPECT_TRUE(system.Initialized());
    EXPECT_EQ(system.GetSafeArea(), kDevice);
    // Initialize itself counts as the first change, on the direct event as well as on the bus.
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(published, 1);

    banner.Set(true);
    // 80 + 150 = 230 for the bottom and 2200 - 150 = 2050 for the height, so the top edge stays at
    // 2280.
    EXPECT_EQ(system.GetSafeArea(), (engine::Rect{0, 230, 1080, 2050}));
    banner.Set(false);
    EXPECT_EQ(system.GetSafeArea(), kDevice);
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(published, 3);

    // The bus serves the area the service holds; the mock the device's own.
    banner.Set(true);
    Facade& bus = *Facade::Instance();
    bus.AddSystem<SafeAreaSubsystem>(system);
    EXPECT_EQ(bus.Execute<engine::Rect>(SafeAreaCommands::GetSafeArea), (engine::Rect{0, 230, 1080, 2050}));
    // Added after the real subsystem, the mock now answers the same command and ignores the
    // banner.
    bus.AddSystem<SafeAreaMockSubsystem>();
    EXPECT_EQ(bus.Execute<engine::Rect>(SafeAreaCommands::GetSafeArea), kDevice);
}

TEST_F(SafeAreaSystemTest, TheSlowChecksFollowTheDeviceAndATurnOfTheScreen) {
    system.Initialize();
    banner.Set(true);

    // A new device area keeps the banner out of it.
    engine::Screen::Set(1080, 2400, 160.0f, {0, 100, 1080, 2200});
    SlowCycle();
    // The inset is applied to the new area: 100 + 150 = 250 and 2200 - 150 = 2050.
    EXPECT_EQ(system.GetSafeArea(), (engine::Rect{0, 250, 1080, 2050}));

    // A turn takes the device's area as it is.
    engine::Screen::Set(2400, 1080, 160.0f, {0, 0, 2400, 1080});
    SlowCycle();
    // The banner still counts as showing, yet nothing is taken off after the turn.
    EXPECT_EQ(system.GetSafeArea(), (engine::Rect{0, 0, 2400, 1080}));

    // Without an ads service a changed device area waits for the next turn.
    withBanner = false;
    engine::Screen::Set(2400, 1080, 160.0f, {100, 0, 2200, 1080});
    SlowCycle();
    EXPECT_EQ(system.GetSafeArea(), (engine::Rect{0, 0, 2400, 1080}));
}

TEST_F(SafeAreaSystemTest, APanelFollowsTheAreaWhileEnabled) {
    engine::SceneObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    auto& panel = canvas.CreateChild("Panel").AddComponent<engine::ui::RectTransform>();
    // Attached before Initialize, so the anchors keep their default until the first change
    // arrives.
    auto& fitter = panel.Owner().AddComponent<SafeAreaBehaviour>(system);
    EXPECT_EQ(panel.AnchorMin(), (engine::Vector2{0.5f, 0.5f})) << "nothing to fit to before the start";

    system.Initialize();
    // Anchors are fractions of the screen: 80 / 2400 is about 0.033 for the lower edge and (80 +
    // 2200) / 2400 = 0.95 for the upper.
    EXPECT_NEAR(panel.AnchorMin().y, 80.0f / 2400, 1e-5f);
    EXPECT_NEAR(panel.AnchorMax().y, 0.95f, 1e-5f);
    banner.Set(true);
    EXPECT_NEAR(panel.AnchorMin().y, 230.0f / 2400, 1e-5f);

    // A disabled fitter misses the banner's hiding and keeps its old anchors; enabling it fits the
    // panel at once, without a new change.
    fitter.SetEnabled(false);
    banner.Set(false);
    EXPECT_NEAR(panel.AnchorMin().y, 230.0f / 2400, 1e-5f);
    fitter.SetEnabled(true);
    EXPECT_NEAR(panel.AnchorMin().y, 80.0f / 2400, 1e-5f);
}

} // namespace
