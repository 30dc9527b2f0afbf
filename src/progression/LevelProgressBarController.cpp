/*
 * Drives the level bar between two states, following progress and waiting for the level-up screen.
 * While following, each progress change animates the fill. A completed level fills the bar, queues
 * the screen and sets a flag that makes further progress changes and completions be ignored.
 * OnProgressScreenClosed clears the flag and starts the bar again from zero.
 */
#include "progression/LevelProgressBarController.hpp"

#include "engine/SceneObject.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Shine.hpp"
#include "framework/animation/AnimationController.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/UI_MedalView.hpp"
#include "progression/XpManager.hpp"
#include "shell/QueueablePopupsController.hpp"

#include <stdexcept>
#include <utility>

namespace Kestrion::Tallyworks::UI {
namespace {

QueueablePopupsController* RequireQueue(QueueablePopupsController* queue) {
    // Checked while the members are initialised, as OnLevelCompleted uses the queue without a null
    // test.
    if (queue == nullptr) {
        throw std::invalid_argument("[LevelProgressBarController] - the popup queue must be wired");
    }
    return queue;
}

void PlayShine(engine::ui::Shine* shine, bool loop) {
    if (shine != nullptr) {
        shine->SetLoop(loop);
        shine->Play();
    }
}

} // namespace

LevelProgressBarController::LevelProgressBarController(Parts parts, LevelUpParts levelUp)
    : BasicLevelProgressBar(std::move(parts)),
      _queueablePopupsController(RequireQueue(levelUp.queueablePopupsController)),
      _animationController(levelUp.animationController), _medalUIShiny(levelUp.medalUIShiny),
      _fillImageUIShiny(levelUp.fillImageUIShiny) {}

void LevelProgressBarController::Start() {
    BasicLevelProgressBar::Start();
    if (const UI_MedalView* medal = Medal()) {
        // Remembers where the medal sits at the start, so ResetMedal can put it back after it has
        // been moved elsewhere.
        _medalParent = engine::WeakRef<engine::SceneObject>(medal->Owner().Parent());
    }
}

void LevelProgressBarController::OnEnable() {
    Experience().OnLevelCompletedEvent().Add(
        engine::Bind<&LevelProgressBarController::OnLevelCompleted>(this));
    CurrentLevelProgressVariable().Subscribe(
        engine::Bind<&LevelProgressBarController::OnProgressChanged>(this));
}

void LevelProgressBarController::OnDisable() {
    Experience().OnLevelCompletedEvent().Remove(
        engine::Bind<&LevelProgressBarController::OnLevelCompleted>(this));
    CurrentLevelProgressVariable().Unsubscribe(
        engine::Bind<&LevelProgressBarController::OnProgressChanged>(this));
}

void LevelProgressBarController::OnProgressChanged() {
    // While the level-up screen is queued the bar stays full, whatever the progress variable does.
    if (!_progressScreenAddedToQueue) {
        AnimateFill(CurrentLevelProgressVariable().Value());
    }
}

void LevelProgressBarController::AnimateFill(float progress) {
    // Stops the previous run, so two tweens do not pull the fill's width in different directions.
    _sequence.Kill();
    if (engine::ui::RectTransform* fill = ProgressBarFill()) {
        _sequence = engine::tween::Tweens::NewSequence();
        _sequence
            .Insert(0.0f,
                    engine::tween::DOSizeDelta(*fill, {FillWidth(progress), FillHeight()}, kFillDuration)
                        .SetEase(engine::tween::Ease::Linear))
            .SetLink(*this);
        _sequence.Play();
    }
    PlayShine(_fillImageUIShiny.Get(), false);
}

void LevelProgressBarController::OnLevelCompleted(int /*level*/) {
    // A further level completed before the screen closes adds no second screen.
    if (_progressScreenAddedToQueue) {
        return;
    }
    AnimateFill(1.0f);
    _progressScreenAddedToQueue = true;
    // Must follow AnimateFill, which ends by playing the same shine with looping off.
    PlayShine(_fillImageUIShiny.Get(), true);
    if (AnimationController* animation = _animationController.Get()) {
        animation->Play();
    }
    _queueablePopupsController->AddScreenToQueue(ScreenType::LevelUp, -1);
}

void LevelProgressBarController::OnProgressScreenClosed() {
    // Cleared before the progress is set to 0, as OnProgressChanged would otherwise ignore that
    // change and leave the bar full.
    _progressScreenAddedToQueue = false;
    CurrentLevelProgressVariable().SetValue(0.0f);
    Experience().FindProgressTarget();
    Experience().ResetDataAfterLevelUp();
    if (engine::ui::Shine* shine = _fillImageUIShiny.Get()) {
        shine->SetLoop(false);
    }
    UpdateLevelDisplay();
    PlayShine(_medalUIShiny.Get(), false);
}

void LevelProgressBarController::ResetMedal() {
    UI_MedalView* medal = Medal();
    engine::SceneObject* parent = _medalParent.Get();
    if (medal == nullptr || parent == nullptr) {
        return;
    }
    // The parent is set first because the scale and position below are local to it.
    medal->Owner().SetParent(parent);
    if (engine::ui::RectTransform* rect = medal->RectTransform()) {
        rect->SetLocalScale({1.0f, 1.0f, 1.0f});
        rect->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

} // namespace Kestrion::Tallyworks::UI
