/*
 * Converts haptic presets to their names and back by searching one shared table.
 */
#include "engine/audio/HapticPreset.hpp"

#include <array>
#include <utility>

namespace engine::audio {

namespace {

// A new preset needs a row here and a larger count; without the row, neither direction knows it.
constexpr std::array<std::pair<HapticPreset, std::string_view>, 9> kNames{{
    {HapticPreset::Selection, "Selection"},
    {HapticPreset::Success, "Success"},
    {HapticPreset::Warning, "Warning"},
    {HapticPreset::Failure, "Failure"},
    {HapticPreset::LightImpact, "LightImpact"},
    {HapticPreset::MediumImpact, "MediumImpact"},
    {HapticPreset::HeavyImpact, "HeavyImpact"},
    {HapticPreset::RigidImpact, "RigidImpact"},
    {HapticPreset::SoftImpact, "SoftImpact"},
}};

} // namespace

// The view points at a string literal, so it stays valid; a value outside the table gives an empty
// view.
std::string_view ToString(HapticPreset preset) {
    for (const auto& [value, name] : kNames) {
        if (value == preset) {
            return name;
        }
    }
    return {};
}

std::optional<HapticPreset> ParseHapticPreset(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace engine::audio
