#pragma once

#include "engine/Component.hpp"

class SimpleEvent;

namespace app {

// Raises an event when its scene starts: the loading scene's way of starting the
// services from the first frame the engine runs, once the bar is on screen to show it.
class SceneStartRelay : public engine::Component {
public:
    explicit SceneStartRelay(SimpleEvent& onStart) : _onStart(onStart) {}

protected:
    void Start() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    SimpleEvent& _onStart;
};

} // namespace app
