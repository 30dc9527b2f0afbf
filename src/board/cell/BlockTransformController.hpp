#pragma once

#include "engine/Math.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"

#include <functional>

namespace engine::ui {
class RectTransform;
}

namespace Kestrion::Tallyworks::Board::Cell {

// Parenting and motion of one block view. A new move replaces the running move, a new
// scale effect the running scale effect. A swap replaced by a move (a fall that starts
// while it turns) ends first: upright, with its end action run, so the block never stays
// tilted or in its chosen look.
class BlockTransformController {
public:
    using Action = std::function<void()>;

    static constexpr float kSelectedScale = 1.25f;
    static constexpr float kSelectedDuration = 0.25f;
    static constexpr float kSwapDuration = 0.5f;

    void Init(engine::ui::RectTransform* rectTransform, engine::Vector2 position, engine::Vector2 size,
              engine::ui::RectTransform* parent);
    void UpdateParent(engine::ui::RectTransform* parent);
    void UpdateParentAndPosition(engine::ui::RectTransform* parent, engine::Vector3 position);

    // A linear move, then a pause of waitForCallback (when positive), then onCompletion.
    void MoveToPosition(engine::Vector3 targetPosition, float moveDuration, float waitForCallback,
                        Action onCompletion);
    void MoveToPosition(engine::Vector3 targetPosition, float moveDuration, float delay,
                        float waitForCallback, Action onCompletion);
    // The running move ends where it is; its completion never runs, a swap's included, and
    // the block stands upright.
    void StopMovement();

    void ScaleEffect(engine::Vector3 scale, float duration, int vibrato);
    void ShowSelectedState(Action onCompletion);
    void HideSelectedState(Action onCompletion);
    // Moves to the target while turning once around.
    void SwapWithBlock(engine::Vector3 targetPosition, Action onComplete);

private:
    void Scale(float endValue, Action onCompletion);
    void FinishSwap();

    engine::ui::RectTransform* _rectTransform = nullptr;
    engine::tween::Sequence _moveSequence;
    // The end action of the running swap; empty while none runs.
    Action _swapEnd;
    engine::tween::Tween _scaleSequence;
};

} // namespace Kestrion::Tallyworks::Board::Cell
