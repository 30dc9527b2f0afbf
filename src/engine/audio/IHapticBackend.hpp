#pragma once

#include "engine/audio/HapticPreset.hpp"

namespace engine::audio {

// The device's vibration motor. Main thread.
class IHapticBackend {
public:
    virtual ~IHapticBackend() = default;

    virtual bool SupportsPresets() const = 0;
    virtual bool SupportsAdvancedPatterns() const = 0;
    virtual void PlayPreset(HapticPreset preset) = 0;
    // Intensity and sharpness 0..1, for `duration` seconds.
    virtual void PlayContinuous(float intensity, float sharpness, float duration) = 0;
    virtual void Stop() = 0;
};

} // namespace engine::audio
