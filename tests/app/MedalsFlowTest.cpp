#include "app/AppFlowFixture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"
#include "progression/UI_MedalRoomScroll.hpp"
#include "progression/UI_MedalView.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using Kestrion::Tallyworks::UI::UI_MedalRoomScroll;
using Kestrion::Tallyworks::UI::UI_MedalView;

constexpr const char* kList = "Medal Room/Content/Medal List";

class MedalsFlowTest : public apptest::AppFlowFixture {
protected:
    // A player who has reached `level` (0-based) in an earlier run.
    void StoreLevel(int level) {
        const auto stores = platform::PreferenceStores::Open(data, platform::Settings());
        stores.protectedStore->SetString("usePlayerPrefs", "true");
        stores.protectedStore->SetString("PlayerData_CurrentLevel", std::to_string(level));
        stores.protectedStore->Flush();
    }

    engine::ui::ScrollRect& Scroll() { return *Object(kList).GetComponent<engine::ui::ScrollRect>(); }
    UI_MedalRoomScroll& Rows() { return *Object(kList).GetComponent<UI_MedalRoomScroll>(); }
    float ContentY() { return Scroll().Content()->AnchoredPosition().y; }

    // The room's level item whose label reads `text`, shown; null when none is.
    engine::SceneObject* ShownLevel(const std::string& text) {
        engine::SceneObject& content = Object(std::string(kList) + "/Content");
        for (std::size_t r = 0; r < content.ChildCount(); ++r) {
            engine::SceneObject& row = content.Child(r);
            for (std::size_t i = 0; i < row.ChildCount(); ++i) {
                engine::SceneObject& item = row.Child(i);
                engine::SceneObject* label = item.Find("Label");
                if (label != nullptr && item.ActiveInHierarchy() &&
                    label->GetComponent<engine::ui::Label>()->Text() == text) {
                    return &item;
                }
            }
        }
        return nullptr;
    }
    // Where an object's centre sits in the list's view, 0 at its middle.
    float ViewY(const engine::SceneObject& object) {
        const auto* view = engine::ui::RectTransform::Of(Object(kList));
        return view->InverseTransformPoint(engine::ui::RectTransform::Of(object)->Position()).y;
    }
    float ViewHalfHeight() { return engine::ui::RectTransform::Of(Object(kList))->GetRect().height / 2; }

    // A finger on the list moving by `pixels` (screen pixels, up is negative) a step per
    // frame, then held still: what the list does once its end is reached.
    void Drag(float pixels) {
        engine::ui::PointerEventData finger;
        finger.position = {540, 960};
        Scroll().OnBeginDrag(finger);
        const float step = pixels > 0 ? 90.0f : -90.0f;
        for (float moved = 0; std::abs(moved) < std::abs(pixels); moved += step) {
            finger.position.y += step;
            Scroll().OnDrag(finger);
            engine.Step(apptest::kFrame);
        }
        Scroll().OnEndDrag(finger);
        StepFor(0.5);
    }
};

// Opened from the main menu, the room shows the player's level in the middle of the view,
// with the levels reached drawn as medals; dragged past either end it stops there.
TEST_F(MedalsFlowTest, TheRoomOpensAtThePlayersLevelAndStopsAtBothEnds) {
    StoreLevel(9);
    StartUpToTheMenu();
    Click("Main Menu/Content/Medals Button");
    StepFor(0.5);
    ASSERT_EQ(Current(), &root->Shell().medalRoom);

    engine::SceneObject* current = ShownLevel("Level 10");
    ASSERT_NE(current, nullptr);
    EXPECT_NEAR(ViewY(*current), 0.0f, 1.0f) << "the player's level in the middle";
    EXPECT_TRUE(current->Find("Medal Slot/Medal")->ActiveSelf());
    EXPECT_EQ(current->Find("Medal Slot/Medal")->GetComponent<UI_MedalView>()->ShownLevel(), 9);
    engine::SceneObject* next = ShownLevel("Level 11");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->Find("Medal Slot/Medal")->ActiveSelf()) << "not reached yet";
    EXPECT_TRUE(next->Find("Progress")->ActiveSelf());

    // Down to the first level: the room stops with it in view, and the finger moving on
    // moves nothing.
    Drag(-6000);
    EXPECT_FLOAT_EQ(ContentY(), Rows().StartY());
    engine::SceneObject* first = ShownLevel("Level 1");
    ASSERT_NE(first, nullptr);
    EXPECT_LT(std::abs(ViewY(*first)), ViewHalfHeight());

    // Up to the last medal there is.
    Drag(40000);
    EXPECT_FLOAT_EQ(ContentY(), Rows().EndY());
    engine::SceneObject* last = ShownLevel("Level 120");
    ASSERT_NE(last, nullptr) << "the rows followed the whole way";
    EXPECT_LT(std::abs(ViewY(*last)), ViewHalfHeight());
    EXPECT_FALSE(last->Find("Medal Slot/Medal")->ActiveSelf());

    // Back where it came from; opening again starts at the player's level once more.
    Click("Medal Room/Content/Back Button");
    StepFor(0.5);
    EXPECT_EQ(Current(), &root->Shell().mainMenu);
    Click("Main Menu/Content/Medals Button");
    StepFor(0.5);
    ASSERT_NE(ShownLevel("Level 10"), nullptr);
    EXPECT_NEAR(ViewY(*ShownLevel("Level 10")), 0.0f, 1.0f);
}

// The level bar opens the room too, and the back key brings the game screen back.
TEST_F(MedalsFlowTest, TheLevelBarOpensTheRoomOverTheGame) {
    StartNewGame();
    Click("Game Canvas/Level Progress");
    StepFor(0.5);
    ASSERT_EQ(Current(), &root->Shell().medalRoom);
    EXPECT_NE(ShownLevel("Level 1"), nullptr);
    root->Ui()->OnBack_Screen();
    StepFor(0.5);
    EXPECT_EQ(Current(), &root->Shell().game);
}

// Completing the sixth level earns the first medal of a new base: the popup shows it with
// the medal before, the last of the old base.
TEST_F(MedalsFlowTest, TheLevelUpPopupShowsThePreviousAndTheNewMedal) {
    StoreLevel(5);
    StartNewGame();
    ContinueWith(kSnake);
    auto& stats = root->Progress().stats;
    // Level 6 takes 200 blocks and 60 merges; a chain of two makes it.
    stats.currentXpBlocksRemoved.SetValue(196);
    stats.currentXPLevelMergesCount.SetValue(59);
    StepFor(0.5);
    Chain({{0, 0}, {0, 1}});
    StepUntil([&] { return Current() == &root->Shell().levelUpPopup; });
    StepFor(0.3);

    const auto medal = [&](const std::string& path) { return Object(path).GetComponent<UI_MedalView>(); };
    const auto sprite = [&](const std::string& path) {
        return Object(path).GetComponent<engine::ui::Image>()->GetSprite()->path;
    };
    const std::string current = "Level Up Popup/Content/Panel/Subject/Medal";
    const std::string previous = "Level Up Popup/Content/Panel/Previous Medal Slot/Medal";
    EXPECT_EQ(medal(current)->ShownLevel(), 6);
    EXPECT_EQ(medal(previous)->ShownLevel(), 5);
    EXPECT_EQ(sprite(current + "/Base"), "medals/base_1.png");
    EXPECT_EQ(sprite(previous + "/Base"), "medals/base_0.png");
    EXPECT_TRUE(Shown(current + "/Base"));
    EXPECT_TRUE(Shown(previous + "/Base"));
}

} // namespace
