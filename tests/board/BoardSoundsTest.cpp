/*
 * Checks how the board picks its block selection sound from a list of sounds used as a ladder. The
 * tests follow the controller's index: the first selection sets it, later steps advance it with
 * wrap-around, and only a reset clears it.
 */
#include "board/BoardReferencesKeeper.hpp"
#include "board/audio/BoardSoundsController.hpp"
#include "engine/SceneObject.hpp"
#include "framework/audio/AudioData.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <gtest/gtest.h>
#include <list>
#include <vector>

namespace {

using Kestrion::Tallyworks::Board::BoardReferencesKeeper;
using Kestrion::Tallyworks::Board::Audio::BoardSoundsController;

class BoardSoundsTest : public testsupport::EngineFixture {
protected:
    BoardSoundsController& Ladder(std::size_t steps) {
        BoardReferencesKeeper::References references;
        for (std::size_t i = 0; i < steps; ++i) {
            // A std::list never moves its elements, so these pointers stay valid while later calls
            // append more sounds.
            references.blockSelectSFXList.push_back(&sounds.emplace_back(nullptr, AudioData::Settings{}));
        }
        keeper = &scene().CreateObject("Keeper").AddComponent<BoardReferencesKeeper>(references);
        sound.Init(*keeper);
        return sound;
    }

    std::list<AudioData> sounds;
    BoardReferencesKeeper* keeper = nullptr;
    BoardSoundsController sound;
};

TEST_F(BoardSoundsTest, AChainStartsLowOnTheLadderAndClimbsAroundIt) {
    struct Case {
        std::size_t steps;
        int lowestStart;
        int highestStart;
    };
    // The highest start is steps / 2 - 1, but not below 0: 8 gives 3, 5 gives 1 and 1 gives 0.
    for (const Case c : {Case{8, 0, 3}, Case{5, 0, 1}, Case{1, 0, 0}}) {
        Ladder(c.steps);
        // The start can differ between chains, so several are played and only its bounds are
        // checked.
        for (int chain = 0; chain < 20; ++chain) {
            sound.PlayBlockSelectSound();
            const int start = *sound.Index();
            EXPECT_GE(start, c.lowestStart) << c.steps << " steps";
            EXPECT_LE(start, c.highestStart) << c.steps << " steps";
            // One full lap. Deselecting climbs as well: from 3 on eight steps the index runs 4 to
            // 7, then 0 to 3.
            for (std::size_t step = 1; step <= c.steps; ++step) {
                sound.PlayBlockDeselectSound();
                EXPECT_EQ(*sound.Index(),
                          static_cast<int>((static_cast<std::size_t>(start) + step) % c.steps));
            }
            sound.PlayMergeSound();
            EXPECT_TRUE(sound.Index().has_value()) << "kept until the move completes";
            sound.ResetBlockSelectIndex();
            EXPECT_FALSE(sound.Index().has_value());
        }
    }
}

TEST_F(BoardSoundsTest, AnEmptyLadderIsReportedAndStaysSilent) {
    // Opened before Ladder, so that lines logged during Init count among the two expected.
    OpenLogChannels channels{{"Audio"}, LogLevel::Warn};
    LogCapture log;
    Ladder(0);
    sound.PlayBlockSelectSound();
    EXPECT_FALSE(sound.Index().has_value());
    const std::vector<LoggedLine> expected(
        2, LoggedLine{engine::LogSeverity::Error, "[AUDIO] Invalid BlockSelectSFXList"});
    EXPECT_EQ(log.TakeLines(), expected);
}

} // namespace
