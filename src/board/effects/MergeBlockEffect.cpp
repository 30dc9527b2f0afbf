/*
 * Sets up one pooled floating text and runs it until it goes back to its pool. InitAndAnimate
 * stores the board, its corner limits and the type, picks the label, wording and duration, and
 * hands over to Animate. Animate places the view and builds one sequence of two fades and a drift,
 * whose completion calls Repool. The type and corners must be stored before Animate runs, because
 * HorizontalOffset reads them there.
 */
#include "board/effects/MergeBlockEffect.hpp"

#include "board/BoardController.hpp"
#include "board/effects/PoolsController.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Kestrion::Tallyworks::Board::Effects {

void MergeBlockEffect::InitAndAnimate(BoardController* boardController, engine::ui::RectTransform* parent,
                                      engine::Vector2 position, engine::Vector2 blockSize,
                                      engine::Vector2 bottomLeft, engine::Vector2 topRight,
                                      const std::string& displayValue, MergeEffectType mergeEffectType,
                                      float direction) {
    _boardController = boardController;
    _bottomLeft = bottomLeft;
    _topRight = topRight;
    _mergeEffectType = mergeEffectType;
    engine::ui::Label* text = nullptr;
    std::string shown;
    float duration = 0.0f;
    switch (mergeEffectType) {
    case MergeEffectType::MERGE:
        text = _parts.mergeValueText;
        shown = "+" + displayValue;
        duration = _parts.mergeDuration;
        break;
    case MergeEffectType::COMBO:
        text = _parts.comboValueText;
        shown = "Combo x" + displayValue;
        duration = _parts.comboEffectDuration;
        break;
    case MergeEffectType::AWARD_DIAMONDS:
        text = _parts.awardDiamondsValueText;
        shown = "+" + displayValue + _parts.diamondsSpriteSuffix;
        duration = _parts.awardDiamondsEffectDuration;
        break;
    default:
        ShowOnly(nullptr);
        return;
    }
    ShowOnly(text);
    if (text != nullptr) {
        text->SetText(shown);
    }
    Animate(parent, position, blockSize, duration, direction);
}

// A reused view may still show the label of its last use, so every label present is switched on or
// off. Passing null turns them all off.
void MergeBlockEffect::ShowOnly(const engine::ui::Label* text) const {
    for (engine::ui::Label* label :
         {_parts.mergeValueText, _parts.comboValueText, _parts.awardDiamondsValueText}) {
        if (label != nullptr) {
            label->Owner().SetActive(label == text);
        }
    }
}

// Measured from the corner cells of any board, not only one centred on x = 0.
float MergeBlockEffect::HorizontalOffset(float x) const {
    if (_mergeEffectType != MergeEffectType::COMBO || _parts.comboValueTextRectTransform == nullptr) {
        return 0.0f;
    }
    // x is taken as the centre of the text. With corners at -200 and 200 and a text 120 wide, x =
    // 170 would reach 230, so the result is -30; x = -170 would reach -230 and gives +30. If both
    // sides stick out, the left corner decides.
    const float halfWidth = _parts.comboValueTextRectTransform->GetRect().width / 2.0f;
    const float left = x - halfWidth;
    if (_bottomLeft.x > left) {
        return _bottomLeft.x - left;
    }
    const float right = x + halfWidth;
    if (_topRight.x < right) {
        return _topRight.x - right;
    }
    return 0.0f;
}

void MergeBlockEffect::Animate(engine::ui::RectTransform* parent, engine::Vector2 position,
                               engine::Vector2 blockSize, float duration, float direction) {
    // The parent comes first because the local position set below is relative to it.
    if (parent != nullptr) {
        Owner().SetParent(&parent->Owner());
    }
    // A sequence left from an earlier use would fade and move the view alongside the new one, and
    // its completion would repool the view too early.
    _sequence.Kill();
    if (_parts.rectTransform == nullptr || _parts.canvasGroup == nullptr) {
        return;
    }
    const engine::Vector3 start{position.x + HorizontalOffset(position.x), position.y, 0.0f};
    _parts.rectTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
    _parts.rectTransform->SetLocalPosition(start);
    _parts.rectTransform->SetSizeDelta(blockSize * _parts.blockSizeMultiplier);
    _parts.canvasGroup->SetAlpha(0.0f);

    // With blocks 100 high, direction -1 ends the text 75 below its start.
    const engine::Vector3 end{start.x, start.y + direction * blockSize.y * kDriftFactor, 0.0f};
    _sequence = engine::tween::Tweens::NewSequence();
    // For a duration of 0.8 and a fadeDuration of 0.4, the text fades in until 0.15, fades out
    // from 0.4 to 0.8 and drifts throughout. A duration under 0.3 would make the two fades
    // overlap.
    _sequence.Insert(0.0f, engine::tween::DOFade(*_parts.canvasGroup, 1.0f, kFadeInDuration))
        .Insert(0.0f, engine::tween::DOLocalMove(*_parts.rectTransform, end, duration)
                          .SetEase(engine::tween::Ease::Linear))
        .Insert(duration / 2.0f, engine::tween::DOFade(*_parts.canvasGroup, 0.0f, _parts.fadeDuration)
                                     .SetEase(engine::tween::Ease::InOutSine))
        .OnComplete([this] { Repool(); })
        .SetLink(Owner());
}

void MergeBlockEffect::Repool() {
    if (_boardController != nullptr) {
        _boardController->PoolsController().RepoolMergeBlockEffect(*this);
    }
}

} // namespace Kestrion::Tallyworks::Board::Effects
