#pragma once

#include "engine/Component.hpp"

#include <functional>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace app {

// Tells the player, once a run, that progress is not being kept: the first frame in which
// the stores say that something will not reach disk (they run in memory, a save failed,
// the protected values are on a key for this session only), a banner shows over every
// screen for a few seconds. The log says why; the player only needs to know that closing
// the game now loses what was done since.
class SaveNotice final : public engine::Component {
public:
    static constexpr double kShownSeconds = 6.0;

    SaveNotice(std::function<bool()> savesThisRun, engine::SceneObject& banner);

    void Awake() override;
    void Update() override;

    bool Shown() const { return _shown; }

private:
    std::function<bool()> _savesThisRun;
    engine::SceneObject& _banner;
    bool _shown = false;
};

// The notice on a canvas of its own above every screen, kept across scene loads.
SaveNotice& AddSaveNotice(engine::Scene& scene, std::function<bool()> savesThisRun);

} // namespace app
