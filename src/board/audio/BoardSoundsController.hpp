#pragma once

#include <optional>

namespace Kestrion::Tallyworks::Board {
class BoardReferencesKeeper;
}

namespace Kestrion::Tallyworks::Board::Audio {

// The board's chain sounds: a ladder of select sounds that climbs while a chain grows, and
// the merge sound.
// To be completed: this form starts every ladder at its first step and plays without
// fading; the random start and the fade-outs join with the board sounds.
class BoardSoundsController {
public:
    void Init(const BoardReferencesKeeper& referencesKeeper) { _referencesKeeper = &referencesKeeper; }

    void PlayBlockSelectSound();
    // The chain lost its last block: the same ladder step as a select.
    void PlayBlockDeselectSound() { PlayBlockSelectSound(); }
    void PlayMergeSound();
    // The next chain starts the ladder again.
    void ResetBlockSelectIndex() { _index.reset(); }

    // The ladder step last played; none between chains.
    std::optional<int> Index() const { return _index; }

private:
    const BoardReferencesKeeper* _referencesKeeper = nullptr;
    std::optional<int> _index;
};

} // namespace Kestrion::Tallyworks::Board::Audio
