/*
 * Holds the current vibration backend and replaces null with the desktop one, so Backend() can
 * dereference it unchecked.
 */
#include "engine/audio/Haptics.hpp"

#include "engine/audio/DesktopHapticBackend.hpp"

namespace engine::audio {

Haptics::Haptics(Engine& /*engine*/) : _backend(std::make_unique<DesktopHapticBackend>()) {}

void Haptics::SetBackend(std::unique_ptr<IHapticBackend> backend) {
    _backend = backend != nullptr ? std::move(backend) : std::make_unique<DesktopHapticBackend>();
}

} // namespace engine::audio
