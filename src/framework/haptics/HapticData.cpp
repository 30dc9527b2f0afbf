/*
 * Turns stored settings into calls on the haptic system: a continuous pattern goes out as its
 * three numbers, and the other type as a preset looked up by name. Without a system, playing and
 * stopping do nothing.
 */
#include "framework/haptics/HapticData.hpp"

#include "engine/audio/HapticPreset.hpp"
#include "framework/haptics/HapticSystem.hpp"

// These names are the only link to the engine's presets, so a spelling its parser does not accept
// silences that preset.
std::string_view ToString(HapticPresetType preset) {
    switch (preset) {
    case HapticPresetType::None:
        return "None";
    case HapticPresetType::Selection:
        return "Selection";
    case HapticPresetType::Success:
        return "Success";
    case HapticPresetType::Warning:
        return "Warning";
    case HapticPresetType::Failure:
        return "Failure";
    case HapticPresetType::LightImpact:
        return "LightImpact";
    case HapticPresetType::MediumImpact:
        return "MediumImpact";
    case HapticPresetType::HeavyImpact:
        return "HeavyImpact";
    case HapticPresetType::RigidImpact:
        return "RigidImpact";
    case HapticPresetType::SoftImpact:
        return "SoftImpact";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return {};
}

void HapticData::Play() const {
    if (_hapticSystem == nullptr) {
        return;
    }
    if (_settings.hapticDataType == HapticDataType::ContinuousPattern) {
        _hapticSystem->PlayContinuous(_settings.intensity, _settings.sharpness, _settings.duration);
        return;
    }
    // Presets travel by name: one the engine does not know (None) plays nothing.
    if (const auto preset = engine::audio::ParseHapticPreset(ToString(_settings.presetType))) {
        _hapticSystem->PlayPreset(*preset);
    }
}

void HapticData::Stop() const {
    if (_hapticSystem != nullptr) {
        // Forwarded for presets too; the system ignores it unless a continuous pattern was
        // started.
        _hapticSystem->Stop();
    }
}
