#pragma once

namespace engine {
class SceneObject;
}
namespace engine::ui {
class RectTransform;
}

class UIStateBase;

namespace app {

class GameRoot;

// Where a screen's rewards arrive: the diamond counter in its header, which the coin
// shower of a celebration or a claim flies into, and the collector panel that slides in
// under the header with the counter of an item being collected. `header` holds the
// counter at its right end, `rightInset` units further in when something else holds that
// end; the shower and the panel go on `canvas`, above what it
// already holds, and serve requests exactly while `screen` is the current state (a screen
// that is merely hidden must not pay a reward a second time).
struct RewardFlyIn {
    engine::ui::RectTransform& diamondCounter;
    engine::ui::RectTransform& panel;
};
RewardFlyIn BuildRewardFlyIn(engine::SceneObject& canvas, engine::SceneObject& header, float headerHeight,
                             UIStateBase& screen, GameRoot& root, float rightInset = 0);

} // namespace app
