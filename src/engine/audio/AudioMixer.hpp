#pragma once

#include "engine/Callback.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

// Named groups that sources are routed to, each under a parent ("Master" is the root),
// with its volume exposed as a named parameter in decibels, as sound designers set it:
//
//   group    parent   parameter       default
//   Master   -        "MasterVolume"  0 dB
//   Music    Master   "MusicVolume"   0 dB
//   Sound    Master   "SoundVolume"   0 dB
//
// Levels are clamped to -80..+20 dB; -80 dB or below is silence. A source's gain is its
// own volume times the linear gains of its group and every group above it. Sources
// routed to a group that does not exist go to Master.
class AudioMixer {
public:
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;
    static constexpr std::string_view kMasterGroup = "Master";

    AudioMixer();

    // A group under `parent` (an unknown parent means Master) with its level at 0 dB.
    void AddGroup(std::string name, std::string_view parent, std::string parameter);
    bool HasGroup(std::string_view name) const;

    // False, changing nothing, when no group exposes the parameter.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // The linear gain of the group and the groups above it.
    float Gain(std::string_view group) const;

    static float DecibelsToLinear(float decibels);

    // Told after every level change; sources update their gains from it.
    Event<>& Changed() { return _changed; }

private:
    struct Group {
        std::string name;
        std::size_t parent; // itself for the root
        std::string parameter;
        float decibels = 0.0f;
    };
    std::size_t IndexOf(std::string_view group) const;

    std::vector<Group> _groups;
    Event<> _changed;
};

} // namespace engine::audio
