#pragma once

namespace engine {

// The thread that created the engine runs all game code.
bool IsMainThread();
void MarkMainThread();

} // namespace engine
