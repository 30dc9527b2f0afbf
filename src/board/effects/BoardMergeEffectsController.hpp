#pragma once

#include "engine/Math.hpp"

namespace Kestrion::Tallyworks::Board {
class BoardController;
class BoardReferencesKeeper;
class HighComboRewardVariable;
} // namespace Kestrion::Tallyworks::Board

namespace Kestrion::Tallyworks::Board::Effects {

// Decides whether a merge was a combo and shows its effect where the chain ended.
// To be completed: this form only keeps the last evaluation; the combo thresholds, the
// floating texts, the combo sound and the high-combo celebration join with the combos.
class BoardMergeEffectsController {
public:
    // The combos will read the board, its references and the combo settings.
    void Init(BoardController& /*boardController*/, BoardReferencesKeeper& /*referencesKeeper*/,
              const HighComboRewardVariable* /*highComboRewardVariable*/) {
        _evaluations = 0;
    }
    void SetMergePosition(engine::Vector2 position) { _lastMergePosition = position; }
    void EvaluateCombo(int mergeCount) {
        _lastEvaluatedMergeCount = mergeCount;
        ++_evaluations;
    }

    engine::Vector2 LastMergePosition() const { return _lastMergePosition; }
    int LastEvaluatedMergeCount() const { return _lastEvaluatedMergeCount; }
    int Evaluations() const { return _evaluations; }

private:
    engine::Vector2 _lastMergePosition;
    int _lastEvaluatedMergeCount = 0;
    int _evaluations = 0;
};

} // namespace Kestrion::Tallyworks::Board::Effects
