#pragma once

// Every line of the program ends in the engine's debug log: the game's own lines and channels write
// there, and Install points the platform layer's sink at it too. The
// engine's sink itself stays the composition root's choice (stderr by default, a capture in tests);
// pointing it back into the game's log would make every game line loop.
namespace LogRouting {

void Install();

} // namespace LogRouting
