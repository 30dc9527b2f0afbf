/*
 * Places a block's rect and runs its moves, swaps and scale tweens. Moves and swaps share
 * _moveSequence and replace each other, while scale effects and the selected state share
 * _scaleSequence, so a block can move and scale together. A filled _swapEnd marks a swap as
 * running: MoveToPosition finishes it early and runs its callback, StopMovement drops the
 * callback. Init comes first, as it supplies the rect.
 */
#include "board/cell/BlockTransformController.hpp"

#include "engine/SceneObject.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/RectTransform.hpp"

#include <utility>

namespace Kestrion::Tallyworks::Board::Cell {
namespace {

constexpr engine::Vector3 kUnitScale{1.0f, 1.0f, 1.0f};

void Run(const BlockTransformController::Action& action) {
    if (action) {
        action();
    }
}

} // namespace

void BlockTransformController::Init(engine::ui::RectTransform* rectTransform, engine::Vector2 position,
                                    engine::Vector2 size, engine::ui::RectTransform* parent) {
    _rectTransform = rectTransform;
    UpdateParentAndPosition(parent, engine::Vector3(position));
    if (_rectTransform != nullptr) {
        _rectTransform->SetSizeDelta(size);
    }
}

void BlockTransformController::UpdateParent(engine::ui::RectTransform* parent) {
    if (_rectTransform != nullptr && parent != nullptr) {
        _rectTransform->Owner().SetParent(&parent->Owner());
    }
}

void BlockTransformController::UpdateParentAndPosition(engine::ui::RectTransform* parent,
                                                       engine::Vector3 position) {
    // The parent is changed first, because the scale, angles and position set below are relative
    // to it.
    UpdateParent(parent);
    if (_rectTransform != nullptr) {
        _rectTransform->SetLocalScale(kUnitScale);
        _rectTransform->SetLocalEulerAngles({});
        _rectTransform->SetLocalPosition(position);
    }
}

void BlockTransformController::MoveToPosition(engine::Vector3 targetPosition, float moveDuration,
                                              float waitForCallback, Action onCompletion) {
    MoveToPosition(targetPosition, moveDuration, 0.0f, waitForCallback, std::move(onCompletion));
}

void BlockTransformController::MoveToPosition(engine::Vector3 targetPosition, float moveDuration, float delay,
                                              float waitForCallback, Action onCompletion) {
    _moveSequence.Kill();
    // A swap cut short would leave the block part-turned, so the angles are cleared, and its
    // callback still runs so that whoever waits for the swap is not left hanging. The block is not
    // put on the swap's target here.
    if (_swapEnd) {
        if (_rectTransform != nullptr) {
            _rectTransform->SetLocalEulerAngles({});
        }
        FinishSwap();
    }
    if (_rectTransform == nullptr) {
        return;
    }
    // A delay of 0.1, a move of 0.3 and a wait of 0.2 bring the callback at 0.6 seconds.
    _moveSequence = engine::tween::Tweens::NewSequence();
    if (delay > 0.0f) {
        _moveSequence.AppendInterval(delay);
    }
    _moveSequence.Append(engine::tween::DOLocalMove(*_rectTransform, targetPosition, moveDuration)
                             .SetEase(engine::tween::Ease::Linear));
    if (waitForCallback > 0.0f) {
        _moveSequence.AppendInterval(waitForCallback);
    }
    _moveSequence.OnComplete([onCompletion = std::move(onCompletion)] { Run(onCompletion); })
        .SetLink(_rectTransform->Owner());
}

void BlockTransformController::StopMovement() {
    // Killed before the angles are cleared, or a running turn would write over them.
    _moveSequence.Kill();
    if (_swapEnd) {
        _swapEnd = nullptr;
        if (_rectTransform != nullptr) {
            _rectTransform->SetLocalEulerAngles({});
        }
    }
}

void BlockTransformController::FinishSwap() {
    // _swapEnd is emptied before the callback runs, so the callback runs once and may start
    // another swap without having that one wiped afterwards.
    Run(std::exchange(_swapEnd, nullptr));
}

void BlockTransformController::ScaleEffect(engine::Vector3 scale, float duration, int vibrato) {
    _scaleSequence.Kill();
    if (_rectTransform == nullptr) {
        return;
    }
    // A punch swings back to the scale it started from, so an interrupted one must not leave an
    // odd start scale.
    _rectTransform->SetLocalScale(kUnitScale);
    _scaleSequence = engine::tween::DOPunchScale(*_rectTransform, scale, duration, vibrato, 1.0f)
                         .SetEase(engine::tween::Ease::OutSine);
}

void BlockTransformController::ShowSelectedState(Action onCompletion) {
    // Clears a punch or earlier tween left halfway, so the growth starts from unit size.
    if (_rectTransform != nullptr) {
        _scaleSequence.Kill();
        _rectTransform->SetLocalScale(kUnitScale);
    }
    Scale(kSelectedScale, std::move(onCompletion));
}

void BlockTransformController::HideSelectedState(Action onCompletion) {
    // No reset here: the block shrinks from whatever scale it has now.
    Scale(1.0f, std::move(onCompletion));
}

void BlockTransformController::Scale(float endValue, Action onCompletion) {
    _scaleSequence.Kill();
    if (_rectTransform == nullptr) {
        return;
    }
    _scaleSequence = engine::tween::DOScale(*_rectTransform, endValue, kSelectedDuration)
                         .SetEase(engine::tween::Ease::InOutElastic)
                         .OnComplete([onCompletion = std::move(onCompletion)] { Run(onCompletion); });
}

void BlockTransformController::SwapWithBlock(engine::Vector3 targetPosition, Action onComplete) {
    StopMovement();
    if (_rectTransform == nullptr) {
        return;
    }
    _moveSequence = engine::tween::Tweens::NewSequence();
    _moveSequence.Insert(0.0f, engine::tween::DOLocalMove(*_rectTransform, targetPosition, kSwapDuration));
    // Both tweens start at 0 and last kSwapDuration, so the block turns as it travels. The turn is
    // relative and a full 360 degrees, so it ends facing the way it began.
    _moveSequence.Insert(0.0f,
                         engine::tween::DOLocalRotate(*_rectTransform, {0.0f, 0.0f, 360.0f}, kSwapDuration,
                                                      engine::tween::RotateMode::FastBeyond360)
                             .SetRelative());
    // A swap with nothing to do at its end still counts as running.
    _swapEnd = onComplete ? std::move(onComplete) : Action([] {});
    _moveSequence.OnComplete([this] { FinishSwap(); }).SetLink(_rectTransform->Owner());
}

} // namespace Kestrion::Tallyworks::Board::Cell
