#include "board/audio/BoardSoundsController.hpp"

#include "board/BoardReferencesKeeper.hpp"
#include "engine/Log.hpp"
#include "framework/audio/AudioData.hpp"

namespace Kestrion::Tallyworks::Board::Audio {

void BoardSoundsController::PlayBlockSelectSound() {
    if (_referencesKeeper == nullptr || _referencesKeeper->BlockSelectSFXList().empty()) {
        engine::LogMessage(engine::LogSeverity::Error, "Invalid BlockSelectSFXList");
        return;
    }
    const auto& ladder = _referencesKeeper->BlockSelectSFXList();
    _index = _index.has_value() ? (*_index + 1) % static_cast<int>(ladder.size()) : 0;
    if (AudioData* sound = ladder[static_cast<std::size_t>(*_index)]) {
        sound->Play();
    }
}

void BoardSoundsController::PlayMergeSound() {
    if (_referencesKeeper != nullptr && _referencesKeeper->ChainSFX() != nullptr) {
        _referencesKeeper->ChainSFX()->Play();
    }
}

} // namespace Kestrion::Tallyworks::Board::Audio
