#pragma once

#include "engine/input/ReplayScript.hpp"

namespace engine {
class Engine;
}

namespace app {

class GameRoot;

// The developer requests a replay script may raise by name, for the requests that no
// screen of the game raises yet: "loading" and "loaded" show and hide the in-game
// loading overlay; "highlight" lifts the board's middle block above the highlighter,
// with a hole over the block to its left, and "unhighlight" ends it; "rewarded_ad" shows
// a rewarded video when one is loaded (it pays nothing). Other names
// are logged and ignored.
engine::input::ReplayPlayer::SignalHandler DeveloperSignals(engine::Engine& engine, GameRoot& root);

} // namespace app
