#include "AppFlowFixture.hpp"
#include "ads/AdsSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/SafeAreaSystem.hpp"

#include <array>
#include <fstream>
#include <string>

namespace {

using apptest::GameState;

constexpr const char* kMenuContent = "Main Menu/Content";
constexpr const char* kGameHeader = "Game Canvas/Top Elements";
constexpr const char* kHomeButton = "Game Canvas/Top Elements/Home Button";
constexpr const char* kNewGameButton = "Main Menu/Content/New Game Button";

class SafeAreaFlowTest : public apptest::AppFlowFixture {
protected:
    // Screen pixels from the bottom, as the safe area counts.
    float TopEdge(const std::string& path) { return Corners(path)[1].y; }
    float BottomEdge(const std::string& path) { return Corners(path)[0].y; }

    KT_BannerAdsHandler& Banner() {
        return dynamic_cast<AdsSystem&>(*root->Registry().Find(AdsSystem::kSystemName)).bannerAds();
    }

private:
    std::array<engine::Vector2, 4> Corners(const std::string& path) {
        const auto& rect = *engine::ui::RectTransform::Of(Object(path));
        std::array<engine::Vector2, 4> corners = rect.GetWorldCorners();
        for (engine::Vector2& corner : corners) {
            corner = corner * rect.ScaleFactor();
        }
        return corners;
    }
};

TEST_F(SafeAreaFlowTest, ASimulatedNotchKeepsTheMenuAndTheGameHeaderBelowIt) {
    std::ofstream(folder / "settings.json") << R"({"display": {"simulated_notch": 120}})";
    StartNewGame();
    // The game's banner may cut the bottom; the notch cuts the top.
    EXPECT_EQ(root->SafeArea().GetScreenSafeArea(), (engine::Rect{0, 0, 1080, 1800}));
    EXPECT_LE(TopEdge(kGameHeader), 1800.5f);
    EXPECT_GT(TopEdge(kGameHeader), 1700.0f) << "the header sits just under the notch";

    Click(kHomeButton);
    StepFor(1.0);
    EXPECT_NEAR(TopEdge(kMenuContent), 1800.0f, 0.5f);
}

// A short screen, where the board's height bounds its cells.
TEST_F(SafeAreaFlowTest, AShownBannerShortensTheSafeAreaButTheBoardMakesItsOwnRoom) {
    engine::Screen::Set(1080, 1600);
    StartUpToTheMenu();
    const float bannerHeight = Banner().GetBannerHeight(1600);
    ASSERT_GT(bannerHeight, 0.0f);

    Banner().OnBannerVisibilityChanged().Invoke(true);
    EXPECT_EQ(root->SafeArea().GetSafeArea(), (engine::Rect{0, bannerHeight, 1080, 1600 - bannerHeight}));
    EXPECT_NEAR(BottomEdge(kMenuContent), bannerHeight, 0.5f);
    Click(kNewGameButton);
    StepUntil([&] { return State() == GameState::ReadyForInput; });
    const float cellWithBanner = Board().ScreenController().BlockSize().x;

    Banner().OnBannerVisibilityChanged().Invoke(false);
    EXPECT_EQ(root->SafeArea().GetSafeArea(), (engine::Rect{0, 0, 1080, 1600}));
    ContinueWith(kSnake);
    // The board makes room for the banner itself (only what the space under it lacks), so
    // the banner's cut of the safe area must not shrink it a second time.
    EXPECT_NEAR(Board().ScreenController().BlockSize().x, cellWithBanner, 0.5f);
}

} // namespace
