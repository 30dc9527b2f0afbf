#pragma once

#include "board/effects/MergeEffectType.hpp"
#include "engine/Math.hpp"
#include "engine/Scheduler.hpp"

#include <string>

namespace Kestrion::Tallyworks::Board {
class BoardController;
class BoardReferencesKeeper;
class HighComboRewardVariable;
struct ComboDetailsList;
} // namespace Kestrion::Tallyworks::Board

namespace Kestrion::Tallyworks::Board::Effects {

// Decides whether a merge was a combo and shows its effect where the chain ended: a
// floating "Combo x" text and the combo sound, and for the longest chains the high-combo
// celebration a moment later.
class BoardMergeEffectsController {
public:
    // How long a plain combo keeps ShowingGratificationAnimation set.
    static constexpr float ComboAnimationDuration = 0.35f;
    // The celebration waits for the combo text to take the eye first.
    static constexpr float kHighComboShowDelay = 0.3f;

    void Init(BoardController& boardController, BoardReferencesKeeper& referencesKeeper,
              const HighComboRewardVariable* highComboRewardVariable);
    // The chain's last block's local position when its merge began; the combo text starts there.
    void SetMergePosition(engine::Vector2 position) { _lastMergePosition = position; }
    void EvaluateCombo(int mergeCount);
    // A floating text in the blocks container; position is in the container's space.
    void ShowEffect(engine::Vector2 position, const std::string& displayValue,
                    MergeEffectType mergeEffectType, float direction);
    // A point in canvas space in the space of the floating texts.
    engine::Vector2 ToBlocksContainer(engine::Vector2 canvasPoint) const;
    void Reset();

    bool ShowingGratificationAnimation() const { return _showingGratificationAnimation; }
    engine::Vector2 LastMergePosition() const { return _lastMergePosition; }
    // What the evaluations were asked, for the board's diagnostics.
    int LastEvaluatedMergeCount() const { return _lastEvaluatedMergeCount; }
    int Evaluations() const { return _evaluations; }

private:
    // Combo texts drift down, away from the finger that made the chain.
    void ShowEffect(engine::Vector2 position, const std::string& displayValue,
                    MergeEffectType mergeEffectType) {
        ShowEffect(position, displayValue, mergeEffectType, -1.0f);
    }
    const ComboDetailsList* Settings() const;
    void ShowComboEffects(int mergeCount);
    void ShowPlainCombo(int mergeCount);
    void ShowHighCombo(int mergeCount);
    void SetShowingGratificationAnimation(bool showing);

    BoardController* _boardController = nullptr;
    BoardReferencesKeeper* _referencesKeeper = nullptr;
    const HighComboRewardVariable* _highComboRewardVariable = nullptr;
    engine::Vector2 _lastMergePosition;
    bool _showingGratificationAnimation = false;
    engine::DelayedCall _clearShowing;
    int _lastEvaluatedMergeCount = 0;
    int _evaluations = 0;
};

} // namespace Kestrion::Tallyworks::Board::Effects
