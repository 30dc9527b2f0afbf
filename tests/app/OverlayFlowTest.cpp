/*
 * Checks which touches still reach the board while a loading cover or a highlight lies over it,
 * and that they all get through again once it is taken away. SetUp subscribes to the board's
 * pointer events and notes each block that is pressed. Tap sends a real press and release at a
 * block's place on screen and compares that list before and after, so its result tells whether the
 * block was reached or something above it took the touch. The overlays are driven through the
 * events in root->Overlays(), and their objects are looked up in the persistent scene.
 */
#include "AppFlowFixture.hpp"
#include "app/OverlayViews.hpp"
#include "engine/Screen.hpp"
#include "engine/input/PointerInput.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/uitools/HighlightMaskDataBase.hpp"
#include "shell/uitools/UI_Highlighter.hpp"
#include "shell/uitools/UI_IngameLoading.hpp"

#include <memory>
#include <vector>

namespace {

using apptest::EventType;
using Kestrion::Tallyworks::Board::Cell::BoardBlock;

// The game screen with the overlays the loading scene installed, and real touches: a
// press and release at a block's centre, through the event system.
class OverlayFlowTest : public apptest::AppFlowFixture {
protected:
    void SetUp() override {
        StartNewGame();
        root->Board().blockPointerEvents.Subscribe(
            [this](EventType type, BoardBlock* block, engine::Vector2) {
                // Releases are left out, so a tap that gets through adds one entry and not two.
                if (type == EventType::PointerDown) {
                    pressed.push_back(block);
                }
            });
    }

    BoardBlock* Block(int row, int column) { return Board().BoardData().CellAt(row, column)->Block; }

    // Turns a canvas position into the pointer's pixels: scaled, and with y counted from the
    // opposite edge. With a height of 1080 and a scale of 0.5, (200, 300) becomes (100, 930). The
    // object needs a RectTransform.
    static engine::Vector2 ScreenPoint(const engine::SceneObject& object) {
        const auto* rect = object.GetComponent<engine::ui::RectTransform>();
        const engine::Vector2 point = rect->Position();
        const float scale = rect->ScaleFactor();
        return {point.x * scale, static_cast<float>(engine::Screen::Height()) - point.y * scale};
    }

    // True when the press reached the block.
    bool Tap(BoardBlock* block) {
        // The list keeps growing through a test, so the last entry alone could come from an
        // earlier tap on the same block.
        const std::size_t before = pressed.size();
        const engine::Vector2 at = ScreenPoint(block->Owner());
        // Press and release each get a frame of their own, so the game handles them one after the
        // other.
        engine.Pointer().Push({engine::input::PointerEvent::Kind::Down, at});
        engine.Step(apptest::kFrame);
        engine.Pointer().Push({engine::input::PointerEvent::Kind::Up, at});
        engine.Step(apptest::kFrame);
        return pressed.size() > before && pressed.back() == block;
    }

    // Throws with the path when nothing is found, so a renamed object fails with a clear message
    // and callers can use the reference unchecked.
    engine::SceneObject& Persistent(const std::string& path) {
        engine::SceneObject* found = engine.PersistentScene().Find(path);
        if (found == nullptr) {
            throw std::runtime_error("no persistent object at " + path);
        }
        return *found;
    }

    std::vector<BoardBlock*> pressed;
};

TEST_F(OverlayFlowTest, TheLoadingOverlayBlocksTheGameAndReleasesItOnHide) {
    auto& overlays = root->Overlays();
    // Without this, the refused taps below would prove nothing, since they would also pass if
    // touches never worked.
    ASSERT_TRUE(Tap(Block(3, 2))) << "the board takes touches before the overlay";

    overlays.showIngameLoading.Invoke("Completing your purchase", {});
    StepFor(0.3);
    auto& loading = *Persistent("Ingame Loading").GetComponent<UI_IngameLoading>();
    EXPECT_TRUE(loading.Blocking());
    EXPECT_EQ(Persistent("Ingame Loading/Message").GetComponent<engine::ui::Label>()->Text(),
              "Completing your purchase");
    EXPECT_FLOAT_EQ(Persistent("Ingame Loading").GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f);
    // Two cells far apart, so a cover over just part of the board would be noticed.
    EXPECT_FALSE(Tap(Block(3, 2)));
    EXPECT_FALSE(Tap(Block(0, 0)));

    overlays.hideIngameLoading.Invoke();
    StepFor(0.3);
    EXPECT_FALSE(loading.Blocking());
    EXPECT_TRUE(Tap(Block(3, 2)));
}

TEST_F(OverlayFlowTest, TheLoadingOverlayReleasesInputWhenWhatItLiftedIsGoneAndAfterARepeatedShow) {
    auto& overlays = root->Overlays();
    // A button of the caller's, lifted above the cover, that goes away before the hide
    // (the caller's screen closed on a failure).
    engine::SceneObject& gameCanvas = Object("Game Canvas");
    engine::SceneObject& cancel = gameCanvas.CreateChild("Cancel");
    auto& rect = cancel.AddComponent<engine::ui::RectTransform>();
    rect.SetSizeDelta({100, 100});
    cancel.AddComponent<engine::ui::Image>();
    overlays.showIngameLoading.Invoke("Please wait", {&cancel});
    // A second show with no hide between, and with an empty list. The single hide below must undo
    // both.
    overlays.showIngameLoading.Invoke("Please wait", {});
    StepFor(0.3);
    // The test gave the button no canvas of its own, so this one was added by the overlay.
    EXPECT_NE(cancel.GetComponent<engine::ui::Canvas>(), nullptr) << "lifted above the cover";
    EXPECT_FALSE(Tap(Block(2, 2)));
    // Gone before the hide, which must therefore cope with a lifted object that no longer exists
    // and still release the input.
    cancel.Destroy();
    StepFor(0.1);

    overlays.hideIngameLoading.Invoke();
    StepFor(0.3);
    EXPECT_TRUE(Persistent("Ingame Loading").GetComponent<UI_IngameLoading>()->HighlightedObjects().empty());
    EXPECT_TRUE(Tap(Block(2, 2)));
}

TEST_F(OverlayFlowTest, AHighlightLetsTouchesReachOnlyTheLiftedBlockAndItsHoles) {
    auto& overlays = root->Overlays();
    // Three blocks for the three cases: one raised above the fader, one left under it, and one
    // under it but inside a hole.
    BoardBlock* lifted = Block(3, 2);
    BoardBlock* covered = Block(5, 1);
    BoardBlock* inHole = Block(1, 3);
    int faderTaps = 0;
    HighlightData request;
    request.objectsToHighlight = {&lifted->Owner()};
    request.onFaderClicked = [&faderTaps] { ++faderTaps; };
    request.addGraphicRaycaster = true;
    request.opacity = 0.5f;
    request.instant = true;
    request.addGraphicRaycasterFader = true;
    // Stays in canvas units, unlike the points Tap sends, which ScreenPoint converts to pixels.
    const engine::Vector2 holeCentre = inHole->Owner().GetComponent<engine::ui::RectTransform>()->Position();
    request.AddMasks({std::make_shared<HighlightMaskDataCircle>(engine::Vector3{holeCentre}, 40.0f)});
    overlays.highlightObject.Invoke(request);
    // A single frame is enough because the request is instant; a fade would not have reached 0.5
    // yet.
    engine.Step(apptest::kFrame);

    auto& fader = *Persistent("Highlighter/Fader").GetComponent<engine::ui::Image>();
    EXPECT_FLOAT_EQ(fader.GetColor().a, 0.5f) << "an instant request is dark at once";
    EXPECT_TRUE(Tap(lifted));
    EXPECT_FALSE(Tap(covered));
    // Exactly one after two taps, so the tap on the lifted block did not also count as a tap on
    // the fader.
    EXPECT_EQ(faderTaps, 1) << "the covered block's touch went to the fader";
    EXPECT_TRUE(Tap(inHole)) << "a hole lets the touch through";
    EXPECT_EQ(faderTaps, 1);

    overlays.deactivateHighlight.Invoke();
    StepFor(0.5);
    EXPECT_FLOAT_EQ(fader.GetColor().a, 0.0f);
    EXPECT_EQ(lifted->Owner().GetComponent<engine::ui::Canvas>(), nullptr) << "the added canvas went";
    EXPECT_TRUE(Tap(covered));
    // Still one: the faded-out fader no longer takes touches or calls the request's callback.
    EXPECT_EQ(faderTaps, 1);
}

} // namespace
