/*
 * Sorts each merge by its length and triggers the matching feedback: statistics, floating text
 * with sound, or the full celebration. Init must come first, and SetMergePosition before
 * EvaluateCombo, since the combo text starts at the stored position. A flag tells that a plain
 * combo is showing; a delayed call clears it, and each change of the flag cancels the clear still
 * pending.
 */
#include "board/effects/BoardMergeEffectsController.hpp"

#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/effects/GratificationAnimationController.hpp"
#include "board/effects/HighComboRewardVariable.hpp"
#include "board/effects/MergeBlockEffect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/audio/AudioData.hpp"
#include "progression/StatsController.hpp"

namespace Kestrion::Tallyworks::Board::Effects {

void BoardMergeEffectsController::Init(BoardController& boardController,
                                       BoardReferencesKeeper& referencesKeeper,
                                       const HighComboRewardVariable* highComboRewardVariable) {
    _boardController = &boardController;
    _referencesKeeper = &referencesKeeper;
    _highComboRewardVariable = highComboRewardVariable;
    SetShowingGratificationAnimation(false);
}

void BoardMergeEffectsController::Reset() {
    SetShowingGratificationAnimation(false);
}

// Gives null both when there is no variable and when it holds no value yet; EvaluateCombo then
// treats no merge as a combo.
const ComboDetailsList* BoardMergeEffectsController::Settings() const {
    if (_highComboRewardVariable == nullptr || !_highComboRewardVariable->Value()) {
        return nullptr;
    }
    return &*_highComboRewardVariable->Value();
}

void BoardMergeEffectsController::EvaluateCombo(int mergeCount) {
    // Noted before any early return, so the diagnostics also count merges that were no combo.
    _lastEvaluatedMergeCount = mergeCount;
    ++_evaluations;
    const ComboDetailsList* settings = Settings();
    // Testing the board covers the references keeper too, as Init sets both together.
    if (_boardController == nullptr || settings == nullptr ||
        mergeCount < settings->MinMergeCountToConsiderAsHighCombo) {
        return;
    }
    if (Utils::StatsController* stats = _referencesKeeper->StatsController()) {
        stats->UpdateCombosCount();
    }
    // The limits are tested in rising order. With limits of, say, 3, 5 and 8, a merge of 4 is just
    // counted, one of 6 also gets text and sound, and one of 8 gets the celebration as well.
    if (mergeCount < settings->MinMergeCountToShowText) {
        return;
    }
    if (mergeCount < settings->MinMergeCountToShowGratificationAnimation) {
        ShowPlainCombo(mergeCount);
    } else {
        ShowHighCombo(mergeCount);
    }
}

void BoardMergeEffectsController::ShowComboEffects(int mergeCount) {
    ShowEffect(_lastMergePosition, std::to_string(mergeCount), MergeEffectType::COMBO);
    if (::AudioData* sound = _referencesKeeper->ComboSFX()) {
        sound->Play();
    }
}

void BoardMergeEffectsController::ShowPlainCombo(int mergeCount) {
    // Must precede the new Invoke, because it cancels the pending clear. If a second combo comes
    // 0.2 s after the first, the clear due at 0.35 is dropped and the flag holds until 0.55.
    SetShowingGratificationAnimation(true);
    _clearShowing =
        _boardController->Invoke([this] { SetShowingGratificationAnimation(false); }, ComboAnimationDuration);
    ShowComboEffects(mergeCount);
}

void BoardMergeEffectsController::ShowHighCombo(int mergeCount) {
    ShowComboEffects(mergeCount);
    if (Utils::StatsController* stats = _referencesKeeper->StatsController()) {
        stats->UpdateHighCombosCount();
    }
    if (GratificationAnimationController* celebration = _boardController->GratificationAnimation()) {
        // The count is handed over ahead of the delayed Show, which picks its text and reward by
        // it. The celebration is told it is active at once, not 0.3 s later when it appears.
        celebration->SetMergeCount(mergeCount);
        celebration->SetIsActive(true);
        celebration->Invoke([celebration] { celebration->Show(); }, kHighComboShowDelay);
    }
}

// A newer combo or a reset owns the flag: an older combo's clear must not cut it short.
void BoardMergeEffectsController::SetShowingGratificationAnimation(bool showing) {
    _clearShowing.Cancel();
    _showingGratificationAnimation = showing;
}

engine::Vector2 BoardMergeEffectsController::ToBlocksContainer(engine::Vector2 canvasPoint) const {
    const engine::ui::RectTransform* blocks =
        _referencesKeeper != nullptr ? _referencesKeeper->BlocksContainerRectTransform() : nullptr;
    // Without a container the point comes back unconverted.
    return blocks != nullptr ? blocks->InverseTransformPoint(canvasPoint) : canvasPoint;
}

void BoardMergeEffectsController::ShowEffect(engine::Vector2 position, const std::string& displayValue,
                                             MergeEffectType mergeEffectType, float direction) {
    // Without the text pool the scene shows no floating texts; the move goes on regardless.
    if (_boardController == nullptr || _referencesKeeper == nullptr ||
        _referencesKeeper->MergeBlockEffectPool() == nullptr) {
        return;
    }
    // The block size and screen corners are read anew for each text, so a changed layout applies
    // from the next one on.
    const GameScreenController& screen = _boardController->ScreenController();
    _boardController->PoolsController().GetMergeEffect().InitAndAnimate(
        _boardController, _referencesKeeper->BlocksContainerRectTransform(), position, screen.BlockSize(),
        screen.BottomLeft(), screen.TopRight(), displayValue, mergeEffectType, direction);
}

} // namespace Kestrion::Tallyworks::Board::Effects
