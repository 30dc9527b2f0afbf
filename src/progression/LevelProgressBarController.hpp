#pragma once

#include "engine/tween/Sequence.hpp"
#include "progression/BasicLevelProgressBar.hpp"

class AnimationController;

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Shine;
}

namespace Kestrion::Tallyworks::UI {

class QueueablePopupsController;

// The game screen's level bar: the fill follows the progress, and at a level-up it fills,
// glows and queues the level-up popup. From then on it stays full with the old level on
// its label, and ignores progress and further level-ups, until the popup hands it back
// (OnProgressScreenClosed).
class LevelProgressBarController : public BasicLevelProgressBar {
public:
    struct LevelUpParts {
        QueueablePopupsController* queueablePopupsController = nullptr;
        // Optional: played at a level-up.
        AnimationController* animationController = nullptr;
        // Optional shines: the medal's plays when the bar is handed back, the fill's at
        // every fill and in a loop while the popup waits.
        engine::ui::Shine* medalUIShiny = nullptr;
        engine::ui::Shine* fillImageUIShiny = nullptr;
    };

    static constexpr float kFillDuration = 0.33f;

    // Throws std::invalid_argument, besides the bar's own reasons, without the popup queue.
    LevelProgressBarController(Parts parts, LevelUpParts levelUp);

    // The level-up popup closed: the target of the new level, an empty fill, the new label.
    void OnProgressScreenClosed();
    // The medal view back in the bar, where the popup borrowed it from.
    void ResetMedal();
    bool ProgressScreenAddedToQueue() const { return _progressScreenAddedToQueue; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnProgressChanged();
    void OnLevelCompleted(int level);
    void AnimateFill(float progress);

    QueueablePopupsController* _queueablePopupsController;
    engine::WeakRef<engine::SceneObject> _medalParent;
    engine::WeakRef<AnimationController> _animationController;
    engine::WeakRef<engine::ui::Shine> _medalUIShiny;
    engine::WeakRef<engine::ui::Shine> _fillImageUIShiny;
    engine::tween::Sequence _sequence;
    bool _progressScreenAddedToQueue = false;
};

} // namespace Kestrion::Tallyworks::UI
