/*
 * Checks where the board screen's parts land, and how the warning panel and the tinted background
 * change over time. The layout tests build a fake canvas of plain rectangles, hand them to a
 * references keeper, set screen, canvas and banner, and then run one layout pass whose results are
 * read back from the rectangles. Those inputs have to be in place before the pass, because the
 * expected sizes are derived from them. The panel and background tests instead step frames at 60
 * per second, so 20 frames outlast the fades they wait for.
 */
#include "board/BackgroundController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/GameScreenController.hpp"
#include "board/WarningPanelController.hpp"
#include "board/data/BoardSettingsVariable.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/services/DynamicFeature.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Kestrion::Tallyworks::Board::BoardReferencesKeeper;
using Kestrion::Tallyworks::Board::GameScreenController;

class SwitchedFeature : public DynamicFeature {
public:
    // The base gets null collaborators, so the switch has to answer from its own flag. Tests flip
    // the flag before a layout pass, and the next pass picks it up.
    SwitchedFeature() : DynamicFeature(nullptr, nullptr, nullptr, VersionToCheckAgainst::Current) {}
    bool IsEnabled() override { return on; }
    bool on = false;
};

// A 7 x 5 board on a fake canvas 1080 wide: header 60 (level-up header 90), level bar
// 40, power-up bar 180, column spacing 10, at 160 dpi so the audio-ad allowance is
// 70 - 60 = 10 units. A height-bound board always leaves the banner margin of 2.5.
class LayoutTest : public testsupport::EngineFixture {
protected:
    // Each rectangle is stored twice, in the references for the layout and in a member for the
    // assertions, so both look at the same object. The keeper takes the filled references when it
    // is created, so every field is set before that.
    void SetUp() override {
        BoardReferencesKeeper::References references;
        references.boardSettings = &settings;
        references.columnsSpacing = 10.0f;
        references.levelUpStatus = &levelUp;
        references.gameCanvas = canvas = Rect("Canvas", {1080, 1920});
        references.topElements = header = Rect("Header", {1080, 60});
        references.levelUpTopElements = levelUpHeader = Rect("LevelUpHeader", {1080, 90});
        references.levelProgress = levelBar = Rect("LevelBar", {1080, 40});
        references.powerUps = powerUps = Rect("PowerUps", {1080, 180});
        references.boardBackground = background = Rect("Background", {100, 100});
        references.boardContainer = board = Rect("Board", {100, 100});
        references.blocksContainer = blocks = Rect("Blocks", {100, 100});
        references.powerUpsAnimationsContainer = animations = Rect("Animations", {1080, 100});
        keeper = &scene().CreateObject("Keeper").AddComponent<BoardReferencesKeeper>(references);
        layout.SetReferencesKeeper(keeper);
    }
    // The screen is set through static calls and outlives the fixture, so a test's size would
    // otherwise carry over into the next one.
    void TearDown() override {
        engine::Screen::Set(1080, 1920);
        EngineFixture::TearDown();
    }

    engine::ui::RectTransform* Rect(const char* name, engine::Vector2 size) {
        auto* rect = &scene().CreateObject(name).AddComponent<engine::ui::RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }
    // The canvas gets the same size as the screen, which makes one pixel equal one canvas unit and
    // lets the tests mix the two. The callback ignores its argument and returns the banner height
    // as given. The calculation comes last because it uses everything set before it.
    void Lay(int screenHeight, float bannerPixels = 0.0f) {
        engine::Screen::Set(1080, screenHeight);
        canvas->SetSizeDelta({1080, static_cast<float>(screenHeight)});
        layout.SetBannerSize([bannerPixels](float) { return bannerPixels; });
        layout.CalculateAndApplyBounds();
    }
    // The power-up bar's lower edge, counted down from the top like the placements.
    float LowestEdge() const { return powerUps->AnchoredPosition().y - powerUps->SizeDelta().y; }

    BoardSettingsVariable settings{"board_settings", {7, 5}};
    SwitchedFeature levelUp;
    engine::ui::RectTransform* canvas = nullptr;
    engine::ui::RectTransform* header = nullptr;
    engine::ui::RectTransform* levelUpHeader = nullptr;
    engine::ui::RectTransform* levelBar = nullptr;
    engine::ui::RectTransform* powerUps = nullptr;
    engine::ui::RectTransform* background = nullptr;
    engine::ui::RectTransform* board = nullptr;
    engine::ui::RectTransform* blocks = nullptr;
    engine::ui::RectTransform* animations = nullptr;
    BoardReferencesKeeper* keeper = nullptr;
    GameScreenController layout;
};

TEST_F(LayoutTest, ATallScreenTakesTheDesiredWidthAndPlacesEveryPart) {
    // An off-centre container shows that the corners follow its position. They are the centres of
    // the corner cells: x runs from -190 to 250, four steps of 110, and y from -370 to 290, six
    // steps of 110.
    blocks->SetAnchoredPosition({30, -40});
    Lay(1920);
    EXPECT_FLOAT_EQ(layout.BlockSize().x, 110.0f); // 600 / 5 - 10
    EXPECT_FLOAT_EQ(layout.BoardWidth(), 550.0f);
    EXPECT_FLOAT_EQ(layout.BoardHeight(), 770.0f);
    EXPECT_EQ(layout.BottomLeft(), (engine::Vector2{30 - 275 + 55, -40 - 385 + 55}));
    EXPECT_EQ(layout.TopRight(), (engine::Vector2{30 + 275 - 55, -40 + 385 - 55}));

    EXPECT_EQ(header->AnchoredPosition(), (engine::Vector2{0, -10}));
    EXPECT_EQ(levelBar->AnchoredPosition(), (engine::Vector2{0, -70}));
    // Going down from the top, 10 of ad allowance, 60 of header and a gap of 20 give 90, and the
    // board starts 20 further in. The power-up bar follows 40 below the board: 110 + 770 + 40 =
    // 920. With the feature off, the level bar takes no height from this sum.
    EXPECT_EQ(background->AnchoredPosition(), (engine::Vector2{0, -90}));
    EXPECT_EQ(background->SizeDelta(), (engine::Vector2{570, 791.5f}));
    EXPECT_EQ(board->AnchoredPosition(), (engine::Vector2{0, -110}));
    EXPECT_EQ(board->SizeDelta(), (engine::Vector2{550, 770}));
    EXPECT_EQ(powerUps->AnchoredPosition(), (engine::Vector2{0, -920}));
    // The animation area reaches from 40 units above the power-up bar's top edge down to the
    // bottom of the canvas, 1040 units here.
    EXPECT_EQ(animations->SizeDelta(), (engine::Vector2{1080, 40 - 920 + 1920}));
}

TEST_F(LayoutTest, CellSizeByScreenBannerAndHeader) {
    struct Case {
        int screenHeight;
        float bannerPixels;
        bool levelUpOn;
        float cell;
    };
    // The 670 is what a 1000-unit canvas leaves after 10 + 60 + 20 + 20 + 40 + 180 = 330 for the
    // fixed parts. The taller header and the level bar take 30 + 40 more, leaving 600. Without a
    // banner the cell is 667.5 / 7 - 10, about 85.36; with one of 50 it is 617.5 / 7 - 10, about
    // 78.21.
    const Case cases[] = {
        {1920, 0.0f, false, 110.0f},
        {1920, 50.0f, false, 110.0f},                          // the banner fits under the board
        {1000, 0.0f, false, (670.0f - 2.5f) / 7.0f - 10.0f},   // the height bound wins; the margin stays
        {1000, 50.0f, false, (670.0f - 52.5f) / 7.0f - 10.0f}, // the banner takes what it lacks
        {1000, 0.0f, true, (600.0f - 2.5f) / 7.0f - 10.0f},    // level-up header and level bar
    };
    for (const Case& c : cases) {
        levelUp.on = c.levelUpOn;
        Lay(c.screenHeight, c.bannerPixels);
        EXPECT_NEAR(layout.BlockSize().x, c.cell, 1e-3f)
            << c.screenHeight << " px, banner " << c.bannerPixels;
        // Whatever bound wins, the screen's parts and the banner fit on the canvas.
        EXPECT_GE(LowestEdge() - (c.bannerPixels > 0 ? c.bannerPixels + 2.5f : 0.0f),
                  -static_cast<float>(c.screenHeight) - 1e-3f);
    }
}

TEST_F(LayoutTest, TheLevelUpFeatureSwapsTheHeaderAndAddsTheLevelBar) {
    levelUp.on = true;
    Lay(1000);
    EXPECT_EQ(levelUpHeader->AnchoredPosition(), (engine::Vector2{0, -10}));
    EXPECT_EQ(levelBar->AnchoredPosition(), (engine::Vector2{0, -100}));
    // The level bar now counts: 10 + 90 + 40 + 20 = 160, against 90 with the plain header.
    EXPECT_EQ(background->AnchoredPosition(), (engine::Vector2{0, -160}));
}

TEST_F(LayoutTest, TheSafeAreaIsKeptFree) {
    // The safe area starts 30 above the bottom and is 920 high, so 50 is lost at the top and 30 at
    // the bottom. The top inset shifts the header, while both together, 80, come off the height
    // shared by the rows.
    engine::Screen::Set(1080, 1000, 160.0f, engine::Rect{0, 30, 1080, 920});
    canvas->SetSizeDelta({1080, 1000});
    layout.CalculateAndApplyBounds();
    EXPECT_EQ(header->AnchoredPosition(), (engine::Vector2{0, -50 - 10}));
    EXPECT_NEAR(layout.BlockSize().x, (670.0f - 80.0f - 2.5f) / 7.0f - 10.0f, 1e-3f);
    EXPECT_GE(LowestEdge(), -1000.0f + 30.0f - 1e-3f);
}

TEST_F(LayoutTest, AnAudioAdSmallerThanTheHeaderLeavesTheHeaderAtTheTop) {
    // At 120 dpi the ad takes 70 * 120 / 160 = 52.5 units. Less the header's 60 this is -7.5,
    // which has to count as zero or the header would leave the top of the canvas.
    engine::Screen::Set(1080, 1920, 120.0f); // 52.5 units of ad under a 60-unit header
    canvas->SetSizeDelta({1080, 1920});
    layout.CalculateAndApplyBounds();
    EXPECT_EQ(header->AnchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_FLOAT_EQ(layout.BlockSize().x, 110.0f);
}

class WarningPanelTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::SceneObject& panel = scene().CreateObject("Panel");
        panel.AddComponent<engine::ui::RectTransform>().SetAnchoredPosition({0, 500});
        // The container starts inactive, so the test can tell that showing a warning activates it.
        container = &panel.CreateChild("Container", false);
        container->AddComponent<engine::ui::RectTransform>();
        parts.container = container;
        parts.canvasGroup = &container->AddComponent<engine::ui::CanvasGroup>();
        parts.text = &container->AddComponent<engine::ui::Label>();
        parts.yOffset = 80.0f;
        warning = &panel.AddComponent<Kestrion::Tallyworks::Tutorial::WarningPanelController>(parts);
    }

    Kestrion::Tallyworks::Tutorial::WarningPanelController::Parts parts;
    engine::SceneObject* container = nullptr;
    Kestrion::Tallyworks::Tutorial::WarningPanelController* warning = nullptr;
};

TEST_F(WarningPanelTest, ShowsAboveThePointAndHidesAfterItsFade) {
    // 200 above the panel's pivot, in canvas space.
    const engine::Vector2 point = engine::ui::RectTransform::Of(warning->Owner())->TransformPoint({0, 200});
    warning->ShowWarning("tutorial_hint", engine::Vector3(point));
    EXPECT_TRUE(warning->Status());
    EXPECT_TRUE(container->ActiveSelf());
    EXPECT_EQ(parts.text->Text(), "tutorial_hint");
    EXPECT_EQ(engine::ui::RectTransform::Of(*container)->LocalPosition(), (engine::Vector3{0, 280, 0}));
    StepFrames(20);
    EXPECT_FLOAT_EQ(parts.canvasGroup->Alpha(), 1.0f);
    // The status drops at once, while the container is deactivated by the end of the fade.
    warning->HideWarning();
    EXPECT_FALSE(warning->Status());
    StepFrames(20);
    EXPECT_FALSE(container->ActiveSelf());
}

TEST_F(WarningPanelTest, AWarningShownWhileAHideFadesStaysVisible) {
    warning->ShowWarning("first", {0, 700, 0});
    StepFrames(20);
    warning->HideWarning();
    // The hide is still running here. If its ending were not cancelled by the second warning, it
    // would switch the container off during the next 20 frames.
    StepFrames(6); // 0.1 s into the hide
    warning->ShowWarning("second", {0, 700, 0});
    StepFrames(20);
    EXPECT_TRUE(warning->Status());
    EXPECT_TRUE(container->ActiveSelf());
    EXPECT_FLOAT_EQ(parts.canvasGroup->Alpha(), 1.0f);
}

class BackgroundTintTest : public testsupport::EngineFixture {
protected:
    StringEvent changed;
};

TEST_F(BackgroundTintTest, FollowsThePowerUpScreenAndRestartsFromItsEnd) {
    engine::SceneObject& object = scene().CreateObject("Background");
    auto& image = object.AddComponent<engine::ui::Image>();
    const engine::Color tint{0.0f, 0.0f, 1.0f, 1.0f};
    object.AddComponent<Kestrion::Tallyworks::Board::BackgroundController>(
        Kestrion::Tallyworks::Board::BackgroundController::Parts{&image, engine::Color::White(), tint,
                                                                 &changed, 0.3f});
    EXPECT_EQ(image.GetColor(), engine::Color::White());

    changed.Invoke("OPEN");
    StepFrames(20);
    EXPECT_EQ(image.GetColor(), tint);

    changed.Invoke("CLOSE");
    // Two frames are about a ninth of the 0.3 s fade, so red has barely risen from the tint's 0. A
    // fade starting at the white default would still be close to 1.
    StepFrames(2);
    EXPECT_LT(image.GetColor().r, 0.5f); // from fully tinted, not from the default
    StepFrames(20);
    EXPECT_EQ(image.GetColor(), engine::Color::White());

    OpenLogChannels channels{{"Core"}, LogLevel::Warn};

    // Capturing starts after both fades, so the lines taken below belong to this last event.
    LogCapture log;
    changed.Invoke("");
    EXPECT_THAT(log.TakeLines(), ::testing::Contains(ErrorLine(
                                     "[CORE] OnPowerUpScreenStateChanged fired without an argument")));
    EXPECT_EQ(image.GetColor(), engine::Color::White());
}

} // namespace
