/*
 * Plays one sound of a list for each chain step and another sound on a merge. _index holds the
 * place in the list: empty before a chain's first sound, then moved on by one with each further
 * call. Init must come first, as it supplies the keeper and the start range.
 */
#include "board/audio/BoardSoundsController.hpp"

#include "board/BoardReferencesKeeper.hpp"
#include "engine/Engine.hpp"
#include "framework/audio/AudioData.hpp"
#include "framework/logging/LogChannel.hpp"

namespace Kestrion::Tallyworks::Board::Audio {
namespace {

void LogInvalidLadder() {
    AudioLogger::Error("Invalid BlockSelectSFXList");
}

} // namespace

void BoardSoundsController::Init(const BoardReferencesKeeper& referencesKeeper) {
    _referencesKeeper = &referencesKeeper;
    const auto& ladder = referencesKeeper.BlockSelectSFXList();
    // A new chain starts in the lower half of the ladder, so it has room to climb.
    _randomRange = static_cast<int>(static_cast<double>(ladder.size()) * 0.5);
    if (ladder.empty()) {
        LogInvalidLadder();
    }
}

::AudioData* BoardSoundsController::Playing() const {
    if (!_index || _referencesKeeper == nullptr) {
        return nullptr;
    }
    const auto& ladder = _referencesKeeper->BlockSelectSFXList();
    const auto at = static_cast<std::size_t>(*_index);
    return at < ladder.size() ? ladder[at] : nullptr;
}

void BoardSoundsController::PlayBlockSelectSound() {
    if (_referencesKeeper == nullptr || _referencesKeeper->BlockSelectSFXList().empty()) {
        LogInvalidLadder();
        return;
    }
    const auto& ladder = _referencesKeeper->BlockSelectSFXList();
    if (_index) {
        // The ringing sound is looked up before _index moves, since Playing reads it.
        if (::AudioData* ringing = Playing()) {
            ringing->FadeOut(kFadeOutDuration);
        }
        // Past the last sound the ladder wraps: with 8 sounds, step 7 leads to 0.
        _index = (*_index + 1) % static_cast<int>(ladder.size());
    } else {
        // Seven sounds give a range of 3; a single sound gives 0 and is taken without a random
        // draw.
        _index = _randomRange > 0 ? engine::Engine::Current()->GetRandom().Range(0, _randomRange) : 0;
    }
    if (::AudioData* sound = Playing()) {
        sound->Play();
    }
}

// Call this before ResetBlockSelectIndex, or Playing finds no select sound to fade out.
void BoardSoundsController::PlayMergeSound() {
    if (::AudioData* ringing = Playing()) {
        ringing->FadeOut(kFadeOutDuration);
    }
    if (_referencesKeeper != nullptr && _referencesKeeper->ChainSFX() != nullptr) {
        _referencesKeeper->ChainSFX()->Play();
    }
}

} // namespace Kestrion::Tallyworks::Board::Audio
