/*
 * Labels a strip of mirrored cells and swings an arrow across it, turning the arrow's x into a
 * multiplier. Awake derives the cell geometry that the position lookup depends on, so it has to
 * run before a lookup can give a real answer. StartAnimation then runs two things side by side: a
 * tween that moves the arrow and a routine that samples its position once per frame into the
 * shared variable. They meet only in the arrow's transform, so swings can be swapped while the
 * routine keeps running.
 */
#include "progression/RewardMultiplierAnimationController.hpp"

#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <algorithm>
#include <cmath>
#include <string>

RewardMultiplierAnimationController::RewardMultiplierAnimationController(RewardMultiplierSettings settings)
    : _settings(std::move(settings)) {}

void RewardMultiplierAnimationController::Awake() {
    _nrOfCells = static_cast<int>(_settings.cells.size());
    // Rounds up so that an odd strip counts its centre cell: 5 cells give 3, covering the pairs
    // 0/4 and 1/3 and the centre cell 2, which is its own mirror.
    _half = (_nrOfCells + 1) / 2;
    _cellWidth = _nrOfCells > 0 ? _settings.width / static_cast<float>(_nrOfCells) : 0;
    for (int i = 0; i < _half && i < static_cast<int>(_settings.details.size()); ++i) {
        const RewardAnimationCellDetails& detail = _settings.details[static_cast<std::size_t>(i)];
        for (const int cell : {i, _nrOfCells - 1 - i}) {
            if (engine::ui::Label* label = _settings.cells[static_cast<std::size_t>(cell)]) {
                label->SetText("x " + std::to_string(detail.IntValue));
                label->SetColor(detail.Gradient);
            }
        }
    }
}

int RewardMultiplierAnimationController::GetCellDetailsForPosition(float x) const {
    if (_settings.details.empty() || _half == 0 || _cellWidth <= 0) {
        return 1;
    }
    // With width 500 and 5 cells a cell is 100 wide. An arrow at x = -160 gives 1.6, rounded to 2
    // cells from the centre, so index 3 - 1 - 2 = 0, the outermost detail; x = 0 gives index 2,
    // the centre.
    const float pos = std::abs(x) / _cellWidth;
    // Halves go to the even neighbour, as the default rounding mode does.
    const int actualValue = static_cast<int>(std::nearbyint(pos));
    // The guard above keeps this at 0 or more, which clamp needs for a valid range. With fewer
    // details than half the cells, the innermost positions share the last detail.
    const int last = std::min(_half, static_cast<int>(_settings.details.size())) - 1;
    const int index = std::clamp(_half - 1 - actualValue, 0, last);
    return _settings.details[static_cast<std::size_t>(index)].IntValue;
}

bool RewardMultiplierAnimationController::Use5x() const {
    return _settings.use5xMultiplierAnimation != nullptr && _settings.use5xMultiplierAnimation->Value();
}

void RewardMultiplierAnimationController::StartAnimation() {
    if (_settings.use5xMultiplierAnimation == nullptr) {
        CoreLogger::Error("[RewardMultiplierAnimation] _use_5x_multiplierAnimation not assigned - playing "
                          "default animation",
                          {"RewardMultiplier"});
    }
    // Starting again while the routine runs only replaces the swing; a second routine would write
    // the variable twice per frame.
    if (!_updateRoutine) {
        _updateRoutine = StartRoutine(FollowArrow());
    }
    if (Use5x()) {
        PlaySwing(_settings.swing5x, true);
    } else {
        PlaySwing(_settings.swing, false);
    }
}

void RewardMultiplierAnimationController::On_5X_MultiplierFinish() {
    PlaySwing(_settings.swing, false);
}

void RewardMultiplierAnimationController::PlaySwing(const RewardMultiplierSwing& swing, bool thenNormal) {
    // The old tween must end first, or two tweens would move the same arrow.
    _currentAnimation.Kill();
    if (_settings.arrowTransform == nullptr) {
        return;
    }
    // The tween is given only its end point, so the arrow has to stand at the start beforehand. A
    // start of -200 swings to 200 and, by Yoyo, back again.
    PlaceArrow(swing.startPosition);
    const engine::Vector2 at = _settings.arrowTransform->AnchoredPosition();
    auto tween =
        engine::tween::DOAnchorPos(*_settings.arrowTransform, {-swing.startPosition, at.y}, swing.seconds)
            .SetEase(engine::tween::Ease::InOutSine)
            .SetLoops(swing.loops, engine::tween::LoopType::Yoyo);
    if (thenNormal) {
        tween.OnComplete([this] { On_5X_MultiplierFinish(); });
    }
    _currentAnimation = tween;
}

void RewardMultiplierAnimationController::StopAnimation() {
    _currentAnimation.Kill();
    if (_updateRoutine) {
        StopRoutine(*_updateRoutine);
        // Clearing the handle is what lets the next StartAnimation launch the routine again. The
        // variable keeps the last multiplier written.
        _updateRoutine.reset();
    }
}

void RewardMultiplierAnimationController::ResetAnimation() {
    const bool use5x = Use5x();
    PlaceArrow(use5x ? _settings.swing5x.startPosition : _settings.swing.startPosition);
    if (_settings.rewardMultiplierVariable == nullptr) {
        return;
    }
    // The 5x start is looked up from the arrow just placed, whereas the normal start takes the
    // outermost detail directly and so needs no arrow.
    if (use5x) {
        WriteMultiplier();
    } else if (!_settings.details.empty()) {
        _settings.rewardMultiplierVariable->SetValue(_settings.details.front().IntValue);
    }
}

void RewardMultiplierAnimationController::PlaceArrow(float x) const {
    if (_settings.arrowTransform != nullptr) {
        const engine::Vector2 at = _settings.arrowTransform->AnchoredPosition();
        _settings.arrowTransform->SetAnchoredPosition({x, at.y});
    }
}

void RewardMultiplierAnimationController::WriteMultiplier() const {
    if (_settings.rewardMultiplierVariable != nullptr && _settings.arrowTransform != nullptr) {
        _settings.rewardMultiplierVariable->SetValue(
            GetCellDetailsForPosition(_settings.arrowTransform->AnchoredPosition().x));
    }
}

engine::Routine RewardMultiplierAnimationController::FollowArrow() {
    // The loop has no exit of its own; StopAnimation ends it through the stored handle.
    while (true) {
        WriteMultiplier();
        co_await engine::NextFrame{};
    }
}
