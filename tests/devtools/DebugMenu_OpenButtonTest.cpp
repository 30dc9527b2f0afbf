/*
 * Presses a hidden button at chosen frame distances and counts how often it opens the debug menu.
 * Five presses open it if each follows the previous one by less than half a second, and the count
 * then starts over.
 */
#include "devtools/DebugMenu_OpenButton.hpp"

#include "engine/SceneObject.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Kestrion::Tallyworks::UI::DebugMenu_OpenButton;

class DebugMenu_OpenButtonTest : public testsupport::EngineFixture {
protected:
    // Presses the button after each given number of frames; a 0.5 s pause is 30 frames.
    int OpensAfter(const std::vector<int>& framesBeforeEachPress) {
        engine::ui::PointerEventData data;
        for (const int frames : framesBeforeEachPress) {
            StepFrames(frames);
            button.OnPointerDown(data);
        }
        // The total since opens was last reset, not the number for this call alone.
        return opens;
    }

    int opens = 0;
    DebugMenu_OpenButton& button =
        scene().CreateObject("Hidden button").AddComponent<DebugMenu_OpenButton>([this] { ++opens; });
};

TEST_F(DebugMenu_OpenButtonTest, OpensAfterFivePressesEachLessThanHalfASecondApart) {
    struct Case {
        const char* name;
        std::vector<int> framesBeforeEachPress;
        int opens;
    };
    // A late press is itself the first of a new run: after a pause of 31 frames, four presses
    // reach a count of 4 and five reach 5. In the last case the sixth press would open again if
    // the count were not reset.
    const std::vector<Case> cases{
        {"five quick presses", {1, 29, 29, 29, 29}, 1},
        {"four presses", {1, 1, 1, 1}, 0},
        {"a pause of exactly 0.5 s starts again", {1, 1, 1, 1, 30}, 0},
        {"four, a pause, then four more", {1, 1, 1, 1, 31, 1, 1, 1}, 0},
        {"four, a pause, then five more", {1, 1, 1, 1, 31, 1, 1, 1, 1}, 1},
        {"ten quick presses open twice", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2},
        {"the count starts from zero after opening", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 1},
    };
    for (const Case& c : cases) {
        opens = 0;
        StepFrames(31); // whatever the last case left has been reset
        EXPECT_EQ(OpensAfter(c.framesBeforeEachPress), c.opens) << c.name;
    }
}

// With the game clock stopped, the 31 frames still count as a pause, so the last two presses only
// reach 2. Measured in scaled time no time would pass, and the fifth press would open the menu.
TEST_F(DebugMenu_OpenButtonTest, APausedGameClockDoesNotStretchThePause) {
    engine.SetTimeScale(0.0);
    EXPECT_EQ(OpensAfter({1, 1, 1, 1, 31, 1}), 0);
}

} // namespace
