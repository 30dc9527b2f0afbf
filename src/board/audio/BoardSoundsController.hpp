#pragma once

#include <optional>

class AudioData;

namespace Kestrion::Tallyworks::Board {
class BoardReferencesKeeper;
}

namespace Kestrion::Tallyworks::Board::Audio {

// The board's chain sounds: a ladder of select sounds that climbs one step with every block
// the chain gains or loses, starting each chain at a random low step, and the merge sound.
class BoardSoundsController {
public:
    static constexpr float kFadeOutDuration = 0.5f;

    void Init(const BoardReferencesKeeper& referencesKeeper);

    void PlayBlockSelectSound();
    // The chain lost its last block: the same ladder step as a select.
    void PlayBlockDeselectSound() { PlayBlockSelectSound(); }
    void PlayMergeSound();
    // The next chain starts the ladder again.
    void ResetBlockSelectIndex() { _index.reset(); }

    // The ladder step last played; none between chains.
    std::optional<int> Index() const { return _index; }

private:
    // The select sound still ringing, if any.
    ::AudioData* Playing() const;

    const BoardReferencesKeeper* _referencesKeeper = nullptr;
    int _randomRange = 0;
    std::optional<int> _index;
};

} // namespace Kestrion::Tallyworks::Board::Audio
