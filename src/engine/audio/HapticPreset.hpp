#pragma once

#include <optional>
#include <string_view>

namespace engine::audio {

// The vibration presets phones offer.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

std::string_view ToString(HapticPreset preset);
// The preset of that exact name, or none.
std::optional<HapticPreset> ParseHapticPreset(std::string_view name);

} // namespace engine::audio
