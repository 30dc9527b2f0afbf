#pragma once

#include "engine/audio/IHapticBackend.hpp"

#include <string>
#include <vector>

namespace engine::audio {

// A desktop has no motor: nothing vibrates, but every pattern asked for is written down
// ("preset Success", "continuous 0.5 0.25 1.5", "stop") so tests can see what a phone
// would have felt. It claims support for everything so that no request is filtered out
// before it reaches the record.
class DesktopHapticBackend final : public IHapticBackend {
public:
    bool SupportsPresets() const override { return true; }
    bool SupportsAdvancedPatterns() const override { return true; }
    void PlayPreset(HapticPreset preset) override;
    void PlayContinuous(float intensity, float sharpness, float duration) override;
    void Stop() override { _played.emplace_back("stop"); }

    const std::vector<std::string>& Played() const { return _played; }

private:
    std::vector<std::string> _played;
};

} // namespace engine::audio
