/*
 * Checks how a panel picks layout overrides by the shape of the screen. The first test covers the
 * choice of class from width and height and its caching; the second covers applying the matching
 * record to a rect transform. Both open a context of their own and set the screen before anything
 * asks for the class, since the first answer sticks.
 */
#include "shell/widgets/ResizableComponent.hpp"

#include "engine/Context.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

using AspectRatio = ResizableComponent::AspectRatio;

class ResizableComponentTest : public testsupport::EngineFixture {};

// Each run measures its screen once: a run here is a context of its own over the
// engine's.
TEST_F(ResizableComponentTest, TheScreenShapeClassFollowsTheRatioBoundsAndKeepsItsFirstAnswer) {
    struct Case {
        int width;
        int height;
        AspectRatio expected;
    };
    // Height over width gives about 1.33, 1.6, 1.78, 2 and 1.788. The last is barely taller than
    // 16:9 and already counts as 2:1.
    for (const Case& c :
         {Case{1536, 2048, AspectRatio::Tablet_4_by_3}, Case{1200, 1920, AspectRatio::Tablet_16_by_10},
          Case{1080, 1920, AspectRatio::Phone_16_by_9}, Case{1080, 2160, AspectRatio::Phone_2_by_1},
          Case{1080, 1931, AspectRatio::Phone_2_by_1}}) {
        engine::Context run;
        engine::Screen::Set(c.width, c.height);
        EXPECT_EQ(ResizableComponent::CalculatedAspectRatio(), c.expected) << c.width << "x" << c.height;
        // This size alone would give the 4:3 tablet class, so in the other four cases an unchanged
        // answer proves that the first one was kept.
        engine::Screen::Set(1536, 2048);
        EXPECT_EQ(ResizableComponent::CalculatedAspectRatio(), c.expected) << "measured once per run";
    }
}

// Only the current class's record applies; without one the panel keeps its layout.
TEST_F(ResizableComponentTest, ThePanelTakesTheOverridesOfItsScreensClassOnly) {
    engine::Context run;
    engine::Screen::Set(1080, 1920);
    // The object is created inactive and activated last, so the 300 by 100 size and the overrides
    // are in place before the component becomes active.
    const auto make = [this](ResizableComponent::Overrides overrides) -> ResizableComponent& {
        engine::SceneObject& object = scene().CreateObject("Panel", false);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.SetSizeDelta({300, 100});
        auto& resizable = object.AddComponent<ResizableComponent>(rect, std::move(overrides));
        object.SetActive(true);
        return resizable;
    };
    ResizableComponent::AspectRatioData phone{true, 140, true, {1.5f, 1.5f, 1}, true, {0, 40}};
    ResizableComponent::AspectRatioData tablet{true, 999, true, {3, 3, 1}, false, {}};
    // Slots follow the screen classes: the first is the 4:3 tablet, the third the 16:9 phone that
    // 1080x1920 selects. Width stays 300 because the record replaces only the height.
    ResizableComponent& fitted = make({tablet, std::nullopt, phone, std::nullopt});
    EXPECT_EQ(fitted.Rect().SizeDelta().x, 300);
    EXPECT_EQ(fitted.Rect().SizeDelta().y, 140);
    EXPECT_EQ(fitted.Rect().AnchoredPosition().y, 40);
    EXPECT_FLOAT_EQ(fitted.GetScale(), 1.5f);

    // The slot for this screen is empty; a height of 999 would mean the tablet record had been
    // used as a fallback.
    ResizableComponent& plain = make({tablet, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(plain.Rect().SizeDelta().y, 100);
    EXPECT_EQ(plain.Rect().LocalScale().y, 1);
    EXPECT_FLOAT_EQ(plain.GetScale(), 1.0f);
}

} // namespace
