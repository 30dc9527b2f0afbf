#pragma once

#include "board/cell/BackgroundPointerEvents.hpp"
#include "board/cell/BlockColors_Configurable.hpp"
#include "board/cell/BoardBlockPointerEvents.hpp"
#include "board/cell/MergeBlockWithEpicRaceDecorationEvent.hpp"
#include "board/data/AvailablePicksForValueScriptableObject.hpp"
#include "board/data/BoardTimingSettings.hpp"
#include "board/data/BoardVisualSettings.hpp"
#include "board/data/PossibleValuesScriptableObject.hpp"
#include "board/effects/HighComboRewardVariable_Configurable.hpp"
#include "framework/audio/AudioData.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/haptics/HapticData.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace app {

// The board's sounds, on the audio system the start-up sequence made.
struct BoardSounds {
    AudioData chain;
    AudioData combo;
    // A new board, and play going on after a row of popups.
    AudioData start;
    // The select ladder, lowest step first.
    std::vector<AudioData> blockSelect;
};

// The data assets the board scene reads: the game in progress (the keys under
// "PlayerData_" are saved with the board, so a restart continues the game), the designers'
// tables and the board's pointer events. Made by the composition root, so they outlive
// every scene.
struct BoardAssets {
    IntVariable gameState{"GameState", 0};
    IntVariable mergeChainLength{"MergeChainLength", 0};
    Obscured_IntVariable currentMaxValue{"PlayerData_CurrentMaxValue", platform::ObscuredInt(0)};
    IntVariable allTimeMaxBlockValue{"PlayerData_AllTimeMaxBlockValue", 0};
    IntVariable persistentAllTimeMaxBlockValue{"PlayerData_PersistentAllTimeMaxBlockValue", 0};
    Obscured_BigIntegerVariable currentScore{"PlayerData_CurrentScore", platform::ObscuredBigInteger(0)};
    BigIntegerVariable bestScore{"PlayerData_BestScore", platform::BigInteger(0)};
    IntVariable nextBlockGoal{"PlayerData_NextBlockGoal", 9};
    BoolVariable gameInProgress{"PlayerData_GameInProgress", false};
    BoolVariable canUseRevertMove{"CanUseRevertMove", false};
    BoolVariable resumePlaySound{"ResumePlaySFX", false};
    IntVariable minUnlockPopupPower{"MinBlockValueToShowUnlock", 9};

    Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject possibleValues;
    Kestrion::Tallyworks::ScriptableObjects::AvailablePicksForValueScriptableObject availablePicks;
    Kestrion::Tallyworks::Board::Data::BoardTimingSettings timing;
    Kestrion::Tallyworks::Board::Data::BoardVisualSettings visuals;
    std::unique_ptr<Kestrion::Tallyworks::Board::Cell::BlockColors_Configurable> blockColors;
    std::unique_ptr<Kestrion::Tallyworks::Board::HighComboRewardVariable_Configurable> highComboReward;
    // None until the systems are configured.
    std::optional<BoardSounds> sounds;
    // A light tap as a chain loses a block and as a move completes; none until the
    // systems are configured.
    std::optional<HapticData> moveHaptic;
    // A firm buzz as the game's highest block rises past the unlock threshold; none until
    // the systems are configured.
    std::optional<HapticData> newMaxValueHaptic;

    // The high-combo celebration's diamond fly-in: the amount it carries and its request.
    // While nothing on screen serves the request, a reward is paid at once.
    IntVariable diamondsToAward{"AnimationDiamondsToAward", 0};
    Vector3ActionActionFloatEvent diamondsFlyIn;

    Kestrion::Tallyworks::Scripts::Events::MergeBlockWithEpicRaceDecorationEvent raceDecorationEvent;
    Kestrion::Tallyworks::Scripts::Events::BoardBlockPointerEvents blockPointerEvents;
    Kestrion::Tallyworks::Scripts::Events::BackgroundPointerEvents backgroundPointerEvents;
    // The device rating's verdict on particle effects, read when a crown's sparkles start.
    std::function<bool()> canUseParticles;
};

} // namespace app
