#include "AppFlowFixture.hpp"
#include "ads/AdsSystem.hpp"
#include "app/DeveloperSignals.hpp"
#include "engine/Context.hpp"
#include "engine/QualitySettings.hpp"
#include "engine/input/PointerInput.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/ui/UIBehaviour_GenericPopup.hpp"
#include "support/RunBinary.hpp"

#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr const char* kPopup = "Onboarding Popup";
constexpr const char* kHammer = "Game Canvas/Power Ups/Hammer Button";
constexpr const char* kPageLinks = "Settings Popup/Content/Panel/Page Links";

class UiKitFlowTest : public apptest::AppFlowFixture {
protected:
    void WriteSettings(const std::string& json) { std::ofstream(data.File("settings.json")) << json; }

    bool OnboardingShown() { return Current() == &root->UiKit().onboardingPopup; }

    // A real click through the event system at a point of a label's local space.
    void ClickAt(const engine::SceneObject& object, engine::Vector2 local) {
        const auto* rect = engine::ui::RectTransform::Of(object);
        const engine::Vector2 canvasPoint = rect->TransformPoint(local);
        const float scale = rect->ScaleFactor();
        const engine::Vector2 at{canvasPoint.x * scale,
                                 static_cast<float>(engine::Screen::Height()) - canvasPoint.y * scale};
        engine.Pointer().Push({engine::input::PointerEvent::Kind::Down, at});
        engine.Step(apptest::kFrame);
        engine.Pointer().Push({engine::input::PointerEvent::Kind::Up, at});
        engine.Step(apptest::kFrame);
    }

    // Opens the settings popup and clicks the middle of the link with this id.
    void ClickPageLink(const std::string& id) {
        if (Current() != &root->MenuScreens().settingsPopup) {
            root->MenuScreens().settingsPopup.Activate();
            StepFor(0.6);
        }
        const auto& label = *Object(kPageLinks).GetComponent<engine::ui::Label>();
        const std::vector<engine::ui::Label::LinkBox> links = label.Links();
        const auto link =
            std::find_if(links.begin(), links.end(), [&id](const auto& box) { return box.id == id; });
        ASSERT_NE(link, links.end()) << "no link " << id << " in " << label.Text();
        ClickAt(label.Owner(), {link->rect.x + link->rect.width / 2, link->rect.y + link->rect.height / 2});
    }

    // Whether any block's crown sparkles run.
    bool AnySparkles() {
        for (const auto& row : SavedGrid()) {
            for (const auto& cell : row) {
                const auto* block = Board().BoardData().CellAt(cell.Row, cell.Column)->Block;
                const engine::SceneObject* sparkles =
                    block != nullptr ? block->Owner().Find("Sparkles") : nullptr;
                if (sparkles != nullptr && sparkles->ActiveSelf()) {
                    return true;
                }
            }
        }
        return false;
    }
    // A 1024 (power 10) over the board's highest: it wears the crown, with sparkles.
    static inline const apptest::Powers kCrowned{{1, 1, 1, 1, 5},  {1, 1, 1, 1, 6}, {3, 4, 3, 4, 3},
                                                 {5, 6, 10, 6, 5}, {3, 4, 3, 4, 3}, {5, 6, 5, 6, 5},
                                                 {2, 2, 3, 4, 3}};

    const AdsSystem& Ads() {
        return *dynamic_cast<const AdsSystem*>(root->Registry().Find(AdsSystem::kSystemName));
    }
    int QualityLevel() { return engine.GetContext().Get<engine::QualitySettings>().Level(); }
};

// The hint, once switched on, waits for a new game; the hammer is lifted above the
// darkening, and the touch over it opens the hammer and reports the hint as done.
TEST_F(UiKitFlowTest, TheHintPointsAtTheHammerAndItsTouchAreaUsesIt) {
    StartUpToTheMenu();
    app::DeveloperSignals(engine, *root)("onboarding");
    StepFor(1.0);
    EXPECT_FALSE(OnboardingShown()) << "only a game start shows it";
    Click("Main Menu/Content/New Game Button");
    StepUntil([&] { return OnboardingShown(); });
    StepFor(0.5);
    EXPECT_EQ(Text(std::string(kPopup) + "/Content/Text Panel/Text"),
              "Stuck? Tap the hammer and smash any block.");
    // The touch area lies over the hammer, the hand under it.
    const auto* hammer = engine::ui::RectTransform::Of(Object(kHammer));
    const auto* area = engine::ui::RectTransform::Of(Object(std::string(kPopup) + "/Content/Touch Area"));
    const auto* hand = engine::ui::RectTransform::Of(Object(std::string(kPopup) + "/Content/Hand"));
    EXPECT_NEAR(area->Position().x * area->ScaleFactor(), hammer->Position().x * hammer->ScaleFactor(), 1);
    EXPECT_NEAR(area->Position().y * area->ScaleFactor(), hammer->Position().y * hammer->ScaleFactor(), 1);
    EXPECT_NEAR(hand->Position().x, area->Position().x, 1);
    EXPECT_LT(hand->Position().y, area->Position().y);
    const auto* lifted = Object(kHammer).GetComponent<engine::ui::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_EQ(lifted->SortingOrder(), 97);
    EXPECT_TRUE(root->UiKit().powerUpsOnboardingDisplayed.Value());

    Click(std::string(kPopup) + "/Content/Touch Area");
    StepUntil([&] { return Current() == &root->PowerUps().usePowerUp; });
    EXPECT_THAT(AnalyticsEvents(), Contains("tutorial_power_ups"));
    StepFor(0.5);
    EXPECT_EQ(Object(kHammer).GetComponent<engine::ui::Canvas>(), nullptr) << "the hammer is given back";
}

// A run of the binary shows the hint at its new game; after a restart the next new game
// shows nothing.
TEST_F(UiKitFlowTest, TheHintShowsOnceAcrossARestart) {
    testsupport::SeedReturningPlayer(folder.Path());
    const std::filesystem::path script = folder / "onboarding.txt";
    std::ofstream(script) << "wait 8\nsignal onboarding\npress 240 1230\nrelease\nwait 3\nquit\n";
    const auto run = testsupport::RunProcess(
        TALLYWORKS_BINARY, {"--headless", "--data-dir", folder.Path().string(), "--replay", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    StartUpToTheMenu();
    EXPECT_TRUE(root->UiKit().powerUpsOnboarding.Value().show_tutorial) << "the switch was saved";
    EXPECT_TRUE(root->UiKit().powerUpsOnboardingDisplayed.Value()) << "the first run showed it";
    // The first run's game is still on: a new game is asked for and confirmed.
    Click("Main Menu/Content/Continue/New Game Button");
    StepFor(0.5);
    ASSERT_EQ(Current(), &root->Shell().genericPopup);
    PressGenericPopupButton(0);
    StepUntil([&] { return State() == apptest::GameState::ReadyForInput; });
    StepFor(1.5);
    EXPECT_FALSE(OnboardingShown());
    EXPECT_THAT(AnalyticsEvents(), Contains("game_start")) << "a new game did start";
}

// The settings popup's line of page links: each link opens its own page, through the
// browser, which opens http and https addresses only.
TEST_F(UiKitFlowTest, EachPageLinkOpensItsHttpsPage) {
    WriteSettings(R"({"services.web_pages_url": "https://pages.example/"})");
    StartUpToTheMenu();
    ClickPageLink("privacy");
    ClickPageLink("support");
    EXPECT_THAT(root->UrlsOpenedHeadless(), ElementsAre("https://pages.example/privacy-policy.html",
                                                        "https://pages.example/contact.html"));
    const auto& label = *Object(kPageLinks).GetComponent<engine::ui::Label>();
    ClickAt(label.Owner(), {0, label.Owner().GetComponent<engine::ui::RectTransform>()->GetRect().height});
    EXPECT_EQ(root->UrlsOpenedHeadless().size(), 2u) << "a click beside the links opens nothing";
}

TEST_F(UiKitFlowTest, APageLinkToAnAddressOtherThanHttpOpensNothing) {
    WriteSettings(R"({"services.web_pages_url": "javascript:alert(1)//"})");
    StartUpToTheMenu();
    ClickPageLink("privacy");
    EXPECT_THAT(root->UrlsOpenedHeadless(), IsEmpty());
}

// A desktop is rated from its memory and processors and the graphics settings' defaults:
// particles run and ads stay on even where the remote switches them off for the weakest.
TEST_F(UiKitFlowTest, ADesktopKeepsParticlesAndAds) {
    std::ofstream(data.File("remote_config.json"))
        << R"({"ad_system_config": "{\"ads_disabled_quality\": 0}"})";
    StartNewGame();
    EXPECT_GT(QualityLevel(), 0);
    EXPECT_EQ(Ads().GetAdsDisabledReason(), "");
    ContinueWith(kCrowned);
    StepFor(1.5);
    EXPECT_TRUE(AnySparkles()) << "the highest block's crown sparkles";
}

TEST_F(UiKitFlowTest, ADesktopWithoutGraphicsFiguresGetsTheWeakestLevel) {
    WriteSettings(R"({"graphics_memory_mb": 0, "graphics_shader_level": 0})");
    std::ofstream(data.File("remote_config.json"))
        << R"({"ad_system_config": "{\"ads_disabled_quality\": 0}"})";
    StartNewGame();
    EXPECT_EQ(QualityLevel(), 0);
    EXPECT_EQ(Ads().GetAdsDisabledReason(), "ADS_DISABLED_QUALITY_CONFIG");
    ContinueWith(kCrowned);
    StepFor(1.5);
    EXPECT_FALSE(AnySparkles());
}

} // namespace
