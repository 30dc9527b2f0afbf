#include "engine/ui/ScrollRect.hpp"

#include "UiFixture.hpp"
#include "engine/ui/PointerEventData.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::ui::ScrollRect;

class ScrollRectTest : public testsupport::UiFixture {};

// A content twice the view's height, dragged far past its top: a clamped view stops with
// the content's bottom on its own, an unrestricted one goes on with the finger.
TEST_F(ScrollRectTest, OnlyAClampedViewKeepsTheContentInside) {
    for (const auto type : {ScrollRect::MovementType::Clamped, ScrollRect::MovementType::Unrestricted}) {
        SCOPED_TRACE(type == ScrollRect::MovementType::Clamped ? "clamped" : "unrestricted");
        engine::SceneObject& canvas = MakeCanvas("Canvas");
        engine::SceneObject& view = MakeBox(canvas, "View", {540, 960}, {1080, 1000});
        auto& scroll = view.AddComponent<ScrollRect>();
        scroll.SetMovementType(type);
        scroll.SetInertia(false);
        engine::SceneObject& content = view.CreateChild("Content");
        auto& rect = content.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({1080, 2000});
        scroll.SetContent(&rect);
        Step();

        engine::ui::PointerEventData finger;
        finger.position = {540, 1400};
        scroll.OnBeginDrag(finger);
        finger.position.y -= 1500; // up the screen: the content follows upwards
        scroll.OnDrag(finger);
        scroll.OnEndDrag(finger);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y,
                        type == ScrollRect::MovementType::Clamped ? 1000.0f : 1500.0f);
        canvas.Destroy();
        Step();
    }
}

} // namespace
