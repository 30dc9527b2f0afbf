#include "tutorial/TutorialController.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/RemoteConfigService.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"
#include "tutorial/TutorialBoard.hpp"
#include "tutorial/TutorialButtonHelper.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kestrion::Tallyworks::Tutorial::TutorialBoard;
using Kestrion::Tallyworks::Tutorial::TutorialButtonHelper;
using Kestrion::Tallyworks::Tutorial::TutorialController;
using ::testing::ElementsAre;
namespace ui = engine::ui;

// The screen's centre on the default 1080 x 1920 canvas: the tutorial's space has its
// origin there, so a block at (row, column) lies at (100 column, -100 row) in that space.
constexpr engine::Vector2 kCentre{540, 960};

class FakeBoard : public TutorialBoard {
public:
    void TutorialUpdateBoardSize(int rows, int columns) override {
        calls.push_back("size " + std::to_string(rows) + " " + std::to_string(columns));
    }
    void TutorialClearBoard() override { calls.push_back("clear"); }
    engine::Vector2 TutorialCreateBlockWithDetails(int row, int column, int power) override {
        calls.push_back("block " + std::to_string(row) + " " + std::to_string(column) + " " +
                        std::to_string(power));
        return {kCentre.x + 100.0f * static_cast<float>(column),
                kCentre.y - 100.0f * static_cast<float>(row)};
    }
    void TutorialUpdateMaxValue(int value) override { calls.push_back("max " + std::to_string(value)); }
    void SetTutorialCallbacks(engine::Callback<void()> callback) override {
        mergeCallback = std::move(callback);
    }
    void TutorialStartNewGame() override { calls.push_back("real game"); }
    float GameCanvasScale() const override { return 1; }
    engine::Vector2 BlockSize() const override { return {80, 60}; }

    std::vector<std::string> calls;
    engine::Callback<void()> mergeCallback;
};

TutorialStep InputStep(std::vector<TutorialBlockInfo> blocks, bool hand = false, float loopDelay = 0) {
    TutorialStep step;
    step.Title = "title_key";
    step.SubTitle = "subtitle_key";
    step.ContinueTrigger = TutorialContinueTrigger::WaitForUserInput;
    step.HandAnimationSettings = {hand, 0, loopDelay};
    step.Blocks = std::move(blocks);
    return step;
}

TutorialStep TimedStep(float seconds) {
    TutorialStep step;
    step.Title = "";
    step.SubTitle = "timed_key";
    step.ContinueTrigger = TutorialContinueTrigger::WaitTimeAmount;
    step.TimeOnScreen = seconds;
    step.TitleYPosition = 120;
    step.SubTitleYPosition = 40;
    return step;
}

const std::vector<TutorialBlockInfo> kThreeInARow{{0, 0, 1}, {0, 1, 1}, {0, 2, 1}};

class TutorialControllerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        engine::SceneObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<ui::RectTransform>();
        canvas.AddComponent<ui::Canvas>();
        engine::SceneObject& space = canvas.CreateChild("Space");
        space.AddComponent<ui::RectTransform>().SetSizeDelta({0, 0});
        engine::SceneObject& maskContainer = space.CreateChild("Mask Container");
        maskContainer.AddComponent<ui::RectTransform>();
        references.maskContainer = &maskContainer;
        references.maskContainerCanvasGroup = &maskContainer.AddComponent<ui::CanvasGroup>();
        references.backgroundImage = &maskContainer.CreateChild("Background").AddComponent<ui::Image>();
        engine::SceneObject& mask = maskContainer.CreateChild("Mask");
        references.maskTransform = &mask.AddComponent<ui::RectTransform>();
        references.maskedBackground = &mask.CreateChild("Masked Background");
        references.titleText = &AddLabel(space, "Title", 70);
        references.subTitleText = &AddLabel(space, "Subtitle", 90);
        engine::SceneObject& hand = space.CreateChild("Hand");
        references.handContainer = &hand.AddComponent<ui::RectTransform>();
        references.handImage = &hand.AddComponent<ui::Image>();
        engine::SceneObject& home = canvas.CreateChild("Home");
        home.AddComponent<ui::RectTransform>();
        references.inGameButtons = {&home.AddComponent<ui::Button>()};
        references.needsToShowTutorial = &needsToShowTutorial;
        references.tutorialInProgress = &tutorialInProgress;
        references.tutorial = &script;
        references.boardController = &board;
    }

    static ui::Label& AddLabel(engine::SceneObject& parent, const std::string& name, float height) {
        engine::SceneObject& object = parent.CreateChild(name);
        object.AddComponent<ui::RectTransform>().SetSizeDelta({600, height});
        return object.AddComponent<ui::Label>();
    }

    TutorialController& Start(std::vector<TutorialStep> steps) {
        script.SetValue(TutorialSettings{7, std::move(steps)});
        return StartWithScript();
    }
    TutorialController& StartWithScript() {
        controller = &scene().CreateObject("Tutorial").AddComponent<TutorialController>(references);
        controller->Init();
        return *controller;
    }
    void StepFor(double seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5)); }
    float Alpha(ui::CanvasGroup* group) const { return group->Alpha(); }
    // The texts' fade groups, which the tutorial adds.
    float Alpha(const ui::Label* text) const {
        return text->Owner().GetComponent<ui::CanvasGroup>()->Alpha();
    }
    bool HandShown() const { return references.handContainer->Owner().ActiveSelf(); }
    bool InGameButtonOn() const { return references.inGameButtons.front()->Interactable(); }

    platform::FakeRemoteConfigService remote;
    TutorialSettings_Configurable script{"tutorial_settings", std::nullopt, remote, nullptr};
    BoolVariable needsToShowTutorial{"NeedsToShowTutorial", true};
    BoolVariable tutorialInProgress{"TutorialInProgress", false};
    FakeBoard board;
    TutorialController::References references;
    TutorialController* controller = nullptr;
};

// The owed tutorial starts once: the flag is cleared as it starts, so that a tutorial cut
// short by closing the app is not shown again, and the next game is a normal one.
TEST_F(TutorialControllerTest, AnOwedTutorialStartsOnceAndTheNextGameIsNormal) {
    TutorialController& tutorial = Start({InputStep(kThreeInARow)});
    EXPECT_FALSE(needsToShowTutorial.Value()) << "cleared at once";
    EXPECT_TRUE(tutorial.TutorialInProgress());
    EXPECT_FALSE(InGameButtonOn());
    EXPECT_EQ(tutorial.RequiredMergeBlocks(), 3);
    EXPECT_THAT(board.calls,
                ElementsAre("size -1 -1", "clear", "block 0 0 1", "block 0 1 1", "block 0 2 1", "max 1"));

    tutorialInProgress.SetValue(false); // as a restart finds it
    tutorial.Init();
    EXPECT_FALSE(tutorial.TutorialInProgress());
    EXPECT_EQ(tutorial.RequiredMergeBlocks(), 0);
    EXPECT_TRUE(InGameButtonOn());
}

// The cut-out spans a block beyond the outermost blocks' centres, also where the blocks
// lie on both sides of the origin, and closes in from 15 times its size.
TEST_F(TutorialControllerTest, TheMaskFramesTheBlocksAndClosesInFromFifteenTimesItsSize) {
    Start({InputStep({{1, 0, 2}, {0, 1, 2}, {-1, -2, 3}})});
    // Points: (0, -100), (100, 0), (-200, 100); blocks 80 x 60.
    const ui::RectTransform& mask = *references.maskTransform;
    EXPECT_EQ(mask.SizeDelta(), (engine::Vector2{300 + 160, 200 + 120}));
    EXPECT_EQ(mask.LocalPosition(), (engine::Vector3{-50, 0, 0}));
    EXPECT_EQ(mask.LocalScale(), (engine::Vector3{15, 15, 15}));
    EXPECT_THAT(
        controller->AnimatedHandPoints(),
        ElementsAre(engine::Vector3{0, -100, 0}, engine::Vector3{100, 0, 0}, engine::Vector3{-200, 100, 0}));
    // The texts stand on the top block: subtitle at its top + 30, the title on the subtitle.
    EXPECT_FLOAT_EQ(ui::RectTransform::Of(references.subTitleText->Owner())->LocalPosition().y,
                    100 + 60 + 30);
    EXPECT_FLOAT_EQ(ui::RectTransform::Of(references.titleText->Owner())->LocalPosition().y, 190 + 90);
    EXPECT_TRUE(references.maskedBackground->ActiveSelf());
    EXPECT_FALSE(references.backgroundImage->Enabled());

    StepFor(0.3);
    EXPECT_GT(mask.LocalScale().x, 14.5f) << "the scale waits until 0.25 s";
    StepFor(0.75);
    EXPECT_FLOAT_EQ(mask.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(Alpha(references.maskContainerCanvasGroup), 1);
}

// A timed step hides 2.4 s after it starts showing (0.4 s of fades, then its time); the
// next step comes 0.45 s after the hiding starts. A merge in a timed step moves nothing on,
// not even through the callback an earlier step left with the board.
TEST_F(TutorialControllerTest, ATimedStepHidesAfterItsFadesAndTimeAndTheNextFollowsAfterTheHide) {
    Start({InputStep({{0, 0, 1}, {0, 1, 1}}), TimedStep(2), InputStep(kThreeInARow)});
    const engine::Callback<void()> stale = board.mergeCallback;
    ASSERT_TRUE(stale);
    stale(); // the first step's merge completes
    StepFor(0.43);
    EXPECT_EQ(controller->CurrentTutorialStepIndex(), 0);
    StepFor(0.05);
    ASSERT_EQ(controller->CurrentTutorialStepIndex(), 1);
    EXPECT_FALSE(board.mergeCallback) << "a timed step waits for no merge";
    EXPECT_TRUE(references.backgroundImage->Enabled()) << "nothing to leave lit";
    EXPECT_EQ(references.titleText->Text(), "");
    EXPECT_FLOAT_EQ(ui::RectTransform::Of(references.subTitleText->Owner())->LocalPosition().y, 40);
    stale();
    EXPECT_EQ(controller->CurrentTutorialStepIndex(), 1);

    StepFor(2.38);
    EXPECT_FLOAT_EQ(Alpha(references.subTitleText), 1) << "still up just before 2.4 s";
    StepFor(0.1);
    EXPECT_LT(Alpha(references.subTitleText), 1) << "hiding from 2.4 s";
    StepFor(0.3);
    EXPECT_EQ(controller->CurrentTutorialStepIndex(), 1);
    StepFor(0.1);
    EXPECT_EQ(controller->CurrentTutorialStepIndex(), 2);
}

// A chain of the wrong length changes the texts and leaves the step waiting; the right
// chain then moves on, and after the last step the real game starts.
TEST_F(TutorialControllerTest, AnInvalidMergeShowsItsTextsTheStepWaitsAndTheRightChainCompletes) {
    Start({InputStep(kThreeInARow)});
    controller->OnInvalidMergeMade();
    EXPECT_EQ(references.titleText->Text(), "tutorial_invalid_merge_title");
    EXPECT_EQ(references.subTitleText->Text(), "tutorial_invalid_merge_subtitle");
    StepFor(5);
    EXPECT_EQ(controller->CurrentTutorialStepIndex(), 0);
    EXPECT_EQ(controller->RequiredMergeBlocks(), 3);

    board.mergeCallback();
    StepFor(0.5);
    EXPECT_FALSE(controller->TutorialInProgress());
    EXPECT_TRUE(InGameButtonOn());
    EXPECT_FALSE(needsToShowTutorial.Value());
    EXPECT_EQ(board.calls.back(), "real game");
}

// Each loop of a hand over 4 points lasts 0.2 s fade-in + 4 x 0.5 s + 0.2 s fade-out, then
// waits its loop delay; it starts at 1 s into the step.
TEST_F(TutorialControllerTest, TheHandLoopsAlongTheBlocksWithItsDelays) {
    Start({InputStep({{0, 0, 1}, {0, 1, 1}, {1, 1, 2}, {1, 0, 3}}, true, 0.5f)});
    StepFor(0.98);
    EXPECT_FALSE(HandShown());
    StepFor(0.05);
    ASSERT_TRUE(HandShown());
    EXPECT_EQ(references.handContainer->LocalPosition(), (engine::Vector3{0, 0, 0}));
    StepFor(0.2 + 1.0);
    EXPECT_NEAR(references.handContainer->LocalPosition().x, 100, 1) << "two points in";
    StepFor(1.0 + 0.2 - 0.05);
    EXPECT_TRUE(HandShown());
    StepFor(0.08);
    EXPECT_FALSE(HandShown()) << "one loop: 2.4 s";
    StepFor(0.4);
    EXPECT_FALSE(HandShown());
    StepFor(0.12);
    EXPECT_TRUE(HandShown()) << "again after the loop delay";

    board.mergeCallback();
    StepFor(0.2);
    EXPECT_FALSE(HandShown()) << "the hand goes with its step";
}

// Without a script the tutorial cannot run: it completes at once (in the next frame, once
// the new game that started it is over) rather than leaving the player on an empty board.
TEST_F(TutorialControllerTest, WithoutAScriptTheRealGameFollowsAtOnce) {
    OpenLogChannels channels{{"Core"}, LogLevel::Error};
    LogCapture log;
    StartWithScript();
    EXPECT_THAT(log.TakeLines(),
                ElementsAre(LoggedLine{engine::LogSeverity::Error,
                                       "[CORE] [TutorialController] Invalid tutorial data!"}));
    Step();
    Step();
    EXPECT_FALSE(controller->TutorialInProgress());
    EXPECT_TRUE(InGameButtonOn());
    EXPECT_THAT(board.calls, ElementsAre("real game"));
}

TEST(TutorialSettingsTest, AScriptWithAStepThatCannotEndIsRefused) {
    struct Case {
        const char* what;
        TutorialStep step;
        bool completes;
    };
    TutorialStep unknown = TimedStep(1);
    unknown.ContinueTrigger = static_cast<TutorialContinueTrigger>(5);
    const std::vector<Case> cases{
        {"a chain of two", InputStep({{0, 0, 1}, {0, 1, 1}}), true},
        {"a chain of one", InputStep({{0, 0, 1}}), false},
        {"a timed step", TimedStep(0), true},
        {"a negative time", TimedStep(-1), false},
        {"an endless time", TimedStep(std::numeric_limits<float>::infinity()), false},
        {"an unknown trigger", unknown, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((TutorialSettings{1, {c.step}}.CanComplete()), c.completes) << c.what;
    }

    // Remote configuration keeps the designers' script for such a script.
    platform::FakeRemoteConfigService remote;
    const TutorialSettings designers{1, {TimedStep(1)}};
    TutorialSettings_Configurable configurable{"tutorial_settings", designers, remote, nullptr};
    remote.SetValue("tutorial_settings", R"({"TutorialId":2,"Steps":[{"ContinueTrigger":0,"Blocks":[]}]})");
    configurable.OnEnable();
    EXPECT_EQ(configurable.Value()->TutorialId, 1);
    remote.SetValue("tutorial_settings", R"({"TutorialId":3,"Steps":[]})");
    configurable.Sync(true);
    EXPECT_EQ(configurable.Value()->TutorialId, 3);
}

TEST_F(TutorialControllerTest, ALockedButtonFollowsTheTutorial) {
    engine::SceneObject& object = scene().CreateObject("Button");
    object.AddComponent<ui::RectTransform>();
    auto& button = object.AddComponent<ui::Button>();
    object.AddComponent<TutorialButtonHelper>(tutorialInProgress, button);
    EXPECT_TRUE(button.Enabled());
    tutorialInProgress.SetValue(true);
    Step();
    EXPECT_FALSE(button.Enabled());
    tutorialInProgress.SetValue(false);
    Step();
    EXPECT_TRUE(button.Enabled());
}

} // namespace
