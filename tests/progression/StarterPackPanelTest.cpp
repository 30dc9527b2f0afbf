/*
 * Drives a starter pack panel through UpdateView and checks how it follows an offer that opens or
 * closes. A closing offer is animated over stepped frames in two stages, the content's scale and
 * then the slot's size, before the panel is hidden and the completion runs. The other updates
 * tested here take their state at once. The fixture counts completions, so a callback that is lost
 * or runs twice shows in the number.
 */
#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "progression/UI_StarterPackHandlerBase.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

namespace ui = engine::ui;

// A panel whose offer the test opens and closes.
class Panel : public UI_StarterPackHandlerBase {
public:
    using UI_StarterPackHandlerBase::UI_StarterPackHandlerBase;
    bool open = true;

protected:
    bool IsStarterPackActive() override { return open; }
};

constexpr float kScale = 0.25f;
constexpr engine::Vector2 kSlotSize{600, 300};

// The panel's slot in a list, the panel in it and the panel's content.
class StarterPackPanelTest : public testsupport::EngineFixture {
protected:
    StarterPackPanelTest()
        : slot(scene().CreateObject("Slot")), panelObject(slot.CreateChild("Panel")),
          content(panelObject.CreateChild("Content").AddComponent<ui::RectTransform>()) {
        slotRect = &slot.AddComponent<ui::RectTransform>();
        slotRect->SetSizeDelta(kSlotSize);
        panel = &slot.AddComponent<Panel>(UI_StarterPackHandlerBase::Parts{
            .starterPackPanel = panelObject, .content = content, .scaleDuration = kScale});
        // Settles the open state with an empty callback, so completions is still 0 when a test
        // makes its first Update.
        panel->UpdateView(true, {});
        Step();
    }
    void Update(bool instant) {
        panel->UpdateView(instant, [this] { ++completions; });
    }

    engine::SceneObject& slot;
    engine::SceneObject& panelObject;
    ui::RectTransform& content;
    ui::RectTransform* slotRect = nullptr;
    Panel* panel = nullptr;
    int completions = 0;
};

TEST_F(StarterPackPanelTest, AnOfferThatStaysOpenCompletesAtOnceWithoutAnimating) {
    Update(false);
    EXPECT_EQ(completions, 1);
    Step();
    EXPECT_TRUE(panelObject.ActiveSelf());
    EXPECT_EQ(slotRect->SizeDelta(), kSlotSize);
    EXPECT_EQ(content.LocalScale().x, 1.0f);
}

TEST_F(StarterPackPanelTest, AClosingOfferShrinksItsContentThenItsSlotAndCompletesAtTheEnd) {
    panel->open = false;
    Update(false);
    EXPECT_EQ(completions, 0);
    // The cast drops a part frame, so one frame is added to let the content's whole stage run out.
    StepFrames(static_cast<int>(kScale / kFrame) + 1);
    EXPECT_NEAR(content.LocalScale().x, 0.0f, 1e-3) << "the content is gone first";
    EXPECT_GT(slotRect->SizeDelta().y, 0.0f) << "while the slot is still closing";
    EXPECT_TRUE(panelObject.ActiveSelf());
    StepFrames(static_cast<int>(kScale / kFrame) + 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(slotRect->SizeDelta(), (engine::Vector2{0, 0}));
    EXPECT_FALSE(panelObject.ActiveSelf());

    panel->open = true;
    Update(false);
    EXPECT_EQ(completions, 2) << "a hidden panel takes its state at once";
    EXPECT_TRUE(panelObject.ActiveSelf());
    EXPECT_EQ(slotRect->SizeDelta(), kSlotSize);
    EXPECT_EQ(content.LocalScale().x, 1.0f);
}

TEST_F(StarterPackPanelTest, AnUpdateDuringACollapseStillCompletesTheCollapse) {
    panel->open = false;
    Update(false);
    StepFrames(3);
    Update(true);
    // Two callbacks are due: the one still pending from the collapse and the one of the instant
    // update itself.
    EXPECT_EQ(completions, 2) << "the collapse's completion is not lost";
    EXPECT_FALSE(panelObject.ActiveSelf());
    // A collapse left running would show here as a third completion.
    StepFrames(60);
    EXPECT_EQ(completions, 2);
}

} // namespace
