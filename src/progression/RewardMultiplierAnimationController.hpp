#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Routine.hpp"
#include "engine/tween/Tween.hpp"

#include <optional>
#include <vector>

class BoolVariable;
class IntVariable;

namespace engine::ui {
class Label;
class RectTransform;
} // namespace engine::ui

// One multiplier of the strip and the colour its cell shows it in.
struct RewardAnimationCellDetails {
    int IntValue = 1;
    engine::Color Gradient{1, 1, 1, 1};
};

// An arrow's swing over the strip: from its start across to the mirrored side and back,
// `loops` times (-1: until stopped).
struct RewardMultiplierSwing {
    float startPosition = 0;
    float seconds = 1;
    int loops = -1;
};

struct RewardMultiplierSettings {
    // Left to right.
    std::vector<engine::ui::Label*> cells;
    // From the outer edge to the centre; the strip mirrors them.
    std::vector<RewardAnimationCellDetails> details;
    // Where the multiplier under the arrow is written while it swings.
    IntVariable* rewardMultiplierVariable = nullptr;
    // The remote switch of the swing that starts on the best cell.
    BoolVariable* use5xMultiplierAnimation = nullptr;
    // Anchored at the strip's centre: its x is its place along the strip.
    engine::ui::RectTransform* arrowTransform = nullptr;
    float width = 0;
    RewardMultiplierSwing swing;
    // Played once, then the normal swing follows.
    RewardMultiplierSwing swing5x;
};

// The reward multiplier: a strip of cells ("x 2", "x 3", ...) mirrored around its centre
// and an arrow that swings across it. While it swings, the multiplier under the arrow is
// written every frame into the variable the rewarded-ad button reads.
class RewardMultiplierAnimationController : public engine::Component {
public:
    explicit RewardMultiplierAnimationController(RewardMultiplierSettings settings);

    void StartAnimation();
    void StopAnimation();
    void ResetAnimation();
    void On_5X_MultiplierFinish();
    // The multiplier at x (0 at the strip's centre); beyond the strip, the outermost cell's.
    int GetCellDetailsForPosition(float x) const;

protected:
    unsigned Updates() const override { return kNoUpdates; }
    void Awake() override;
    // The swing's completion calls back into the strip: it must not outlive it.
    void OnDestroy() override { _currentAnimation.Kill(); }

private:
    bool Use5x() const;
    void PlaySwing(const RewardMultiplierSwing& swing, bool thenNormal);
    void PlaceArrow(float x) const;
    void WriteMultiplier() const;
    engine::Routine FollowArrow();

    RewardMultiplierSettings _settings;
    int _nrOfCells = 0;
    int _half = 0;
    float _cellWidth = 0;
    std::optional<engine::RoutineHandle> _updateRoutine;
    engine::tween::Tween _currentAnimation;
};
