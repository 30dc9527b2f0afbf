/*
 * Paints a block view and runs its fades, crown and race decoration through the parts given to
 * Init. Fades share _sequence, and a new one replaces the one before; the crown's wait has its own
 * _crownShow, so a fade does not cancel it. Init must run before the other methods, as they skip
 * parts that are null. The controller must outlive a pending crown or race wait, since both
 * callbacks hold this.
 */
#include "board/cell/BlockDecorationsController.hpp"

#include "board/cell/BlockVisualsHelper.hpp"
#include "board/effects/BlockParticlesController.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Gradient.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/animation/AnimationController.hpp"

#include <algorithm>
#include <utility>

namespace Kestrion::Tallyworks::Board::Cell {
namespace {

void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

} // namespace

void BlockDecorationsController::Init(Parts parts) {
    _parts = std::move(parts);
    // The old fade is stopped before the alpha is set, or it would go on changing the alpha of a
    // view being made visible.
    _sequence.Kill();
    if (_parts.canvasGroup != nullptr) {
        _parts.canvasGroup->SetAlpha(1.0f);
    }
    SetActive(_parts.epicRaceDecoration, false);
}

void BlockDecorationsController::UpdateForValue(int powerOfTwo) {
    const BlockVisualsHelper::Painted painted =
        BlockVisualsHelper::Paint({.text = _parts.valueText,
                                   .background = _parts.backgroundImage,
                                   .gradient = _parts.backgroundGradient,
                                   .infinitySprite = _parts.infinitySprite,
                                   .gradientPower = _parts.gradientPower},
                                  powerOfTwo);
    _blockColor = painted.blockColor;
    // The gradient's base colour may be absent; Color() then keeps the one from an earlier value.
    if (painted.gradientBase) {
        _color = *painted.gradientBase;
    }
}

// The same fade as Disappear, without delay; the particles are not touched here.
void BlockDecorationsController::ExplodeAndDisappear(Action onCompletion) {
    Fade(0.0f, 0.0f, std::move(onCompletion));
}

void BlockDecorationsController::Disappear(Action onCompletion) {
    Fade(0.0f, 0.0f, std::move(onCompletion));
}

void BlockDecorationsController::Appear(float delay, Action onCompletion) {
    Fade(1.0f, delay, std::move(onCompletion));
}

void BlockDecorationsController::Fade(float alpha, float delay, Action onCompletion) {
    _sequence.Kill();
    if (_parts.canvasGroup == nullptr) {
        return;
    }
    // The callback comes after delay and fade together: a delay of 0.2 gives 0.35 seconds.
    _sequence = engine::tween::Tweens::NewSequence();
    if (delay > 0.0f) {
        _sequence.AppendInterval(delay);
    }
    _sequence.Append(engine::tween::DOFade(*_parts.canvasGroup, alpha, kFadeDuration))
        .OnComplete([onCompletion = std::move(onCompletion)] {
            // Calling an empty std::function would throw.
            if (onCompletion) {
                onCompletion();
            }
        })
        .SetLink(_parts.canvasGroup->Owner());
}

// Gives back the wait so that a caller can keep it and cancel it, as the crown does.
engine::tween::Sequence BlockDecorationsController::After(float delay, Action action) const {
    engine::tween::Sequence wait = engine::tween::Tweens::NewSequence();
    wait.AppendInterval(delay).AppendCallback(std::move(action));
    if (_parts.canvasGroup != nullptr) {
        wait.SetLink(_parts.canvasGroup->Owner());
    }
    return wait;
}

void BlockDecorationsController::ShowHighestValueDelayed(float delay) {
    // A repeated call starts the wait afresh instead of leaving two waits running.
    _crownShow.Kill();
    _crownShow = After(delay, [this] { ShowHighestValue(); });
}

void BlockDecorationsController::ShowHighestValue() {
    // The flag turns true only once the wait is over, and stops a second show from restarting the
    // effects.
    if (_hasHighestValue) {
        return;
    }
    _hasHighestValue = true;
    SetActive(_parts.crownContainer, true);
    if (_parts.blockParticleController != nullptr) {
        _parts.blockParticleController->Play();
    }
    if (_parts.sparkleAnimationController != nullptr) {
        _parts.sparkleAnimationController->Play();
    }
}

void BlockDecorationsController::HideHighestValue() {
    // A crown still waiting is dropped too, or it would appear after the hide.
    _crownShow.Kill();
    _hasHighestValue = false;
    if (_parts.sparkleAnimationController != nullptr) {
        _parts.sparkleAnimationController->Stop();
    }
    if (_parts.blockParticleController != nullptr) {
        _parts.blockParticleController->Stop();
    }
    SetActive(_parts.crownContainer, false);
}

void BlockDecorationsController::SetEpicRaceDecorationStatus(bool status) {
    SetActive(_parts.epicRaceDecoration, status);
}

void BlockDecorationsController::ShowEpicRaceDecorationWithDelay(float delay) {
    After(delay, [this] { ShowEpicRaceDecoration(); });
}

void BlockDecorationsController::ShowEpicRaceDecoration() {
    if (_parts.epicRaceDecoration == nullptr) {
        return;
    }
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(*_parts.epicRaceDecoration);
    // Shrunk to nothing before it turns active, so it does not flash at its old size; without a
    // rect it just appears.
    if (rect != nullptr) {
        rect->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    _parts.epicRaceDecoration->SetActive(true);
    if (rect != nullptr) {
        engine::tween::DOScale(*rect, 1.0f, kRaceDecorationDuration)
            .SetEase(engine::tween::Ease::InOutBounce);
    }
}

// A missing decoration gives the zero vector, which could also be a real position, so ask
// EpicRaceDecorationActive first.
engine::Vector2 BlockDecorationsController::GetEpicRaceDecorationPosition() const {
    const engine::ui::RectTransform* rect = _parts.epicRaceDecoration != nullptr
                                                ? engine::ui::RectTransform::Of(*_parts.epicRaceDecoration)
                                                : nullptr;
    return rect != nullptr ? rect->Position() : engine::Vector2{};
}

bool BlockDecorationsController::EpicRaceDecorationActive() const {
    return _parts.epicRaceDecoration != nullptr && _parts.epicRaceDecoration->ActiveInHierarchy();
}

} // namespace Kestrion::Tallyworks::Board::Cell
