#pragma once

#include "engine/audio/IHapticBackend.hpp"

#include <memory>

namespace engine {
class Engine;
}

namespace engine::audio {

// The engine-wide vibration system (engine.System<Haptics>()); the desktop backend until
// a platform supplies another.
class Haptics {
public:
    explicit Haptics(Engine& engine);

    IHapticBackend& Backend() { return *_backend; }
    // Null restores the desktop backend.
    void SetBackend(std::unique_ptr<IHapticBackend> backend);

private:
    std::unique_ptr<IHapticBackend> _backend;
};

} // namespace engine::audio
