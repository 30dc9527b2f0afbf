#pragma once

namespace engine {
class Scene;
}

namespace app {

// A small screen to try the engine with: a title, a counter and a few buttons that
// change it.
void BuildDemoScene(engine::Scene& scene);

} // namespace app
