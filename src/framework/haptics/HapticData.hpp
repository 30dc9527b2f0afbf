#pragma once

#include "engine/Trackable.hpp"

#include <string_view>

class HapticSystem;

enum class HapticDataType { Simple = 0, ContinuousPattern = 1 };

enum class HapticPresetType {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

std::string_view ToString(HapticPresetType preset);

// A vibration: a preset, or a continuous pattern of an intensity and sharpness (0..1)
// held for a duration in seconds.
class HapticData : public engine::Trackable {
public:
    struct Settings {
        HapticDataType hapticDataType = HapticDataType::Simple;
        HapticPresetType presetType = HapticPresetType::None;
        float intensity = 0.0f;
        float sharpness = 0.0f;
        float duration = 0.0f;
    };

    HapticData(HapticSystem* hapticSystem, Settings settings)
        : _hapticSystem(hapticSystem), _settings(settings) {}

    void Play() const;
    // Ends a continuous pattern.
    void Stop() const;

private:
    HapticSystem* _hapticSystem;
    Settings _settings;
};
