/*
 * Raises the event it was given when the component starts.
 */
#include "app/SceneStartRelay.hpp"

#include "framework/events/EventAsset.hpp"

namespace app {

void SceneStartRelay::Start() {
    _onStart.Invoke();
}

} // namespace app
