/*
 * Keeps the volume groups as a flat list in which each entry stores its parent's index, and
 * multiplies levels up that chain to get a gain. A parent is looked up before its child is
 * appended, so indices lead back to the root at 0 and the walk ends.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine::audio {

AudioMixer::AudioMixer() {
    // The root's parent index 0 is its own, which is what stops the loop in Gain.
    _groups.push_back({std::string(kMasterGroup), 0, "MasterVolume"});
    AddGroup("Music", kMasterGroup, "MusicVolume");
    AddGroup("Sound", kMasterGroup, "SoundVolume");
}

void AudioMixer::AddGroup(std::string name, std::string_view parent, std::string parameter) {
    _groups.push_back({std::move(name), IndexOf(parent), std::move(parameter)});
}

std::size_t AudioMixer::IndexOf(std::string_view group) const {
    const auto found = std::ranges::find(_groups, group, &Group::name);
    return found == _groups.end() ? 0 : static_cast<std::size_t>(found - _groups.begin());
}

bool AudioMixer::HasGroup(std::string_view name) const {
    return std::ranges::find(_groups, name, &Group::name) != _groups.end();
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const auto found = std::ranges::find(_groups, parameter, &Group::parameter);
    if (found == _groups.end()) {
        return false;
    }
    // NaN would pass through clamp unchanged, so it is turned into silence first.
    found->decibels =
        std::isnan(decibels) ? kSilentDecibels : std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    _changed.Invoke();
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const auto found = std::ranges::find(_groups, parameter, &Group::parameter);
    if (found == _groups.end()) {
        return false;
    }
    decibels = found->decibels;
    return true;
}

float AudioMixer::Gain(std::string_view group) const {
    float gain = 1.0f;
    for (std::size_t at = IndexOf(group);; at = _groups[at].parent) {
        // With Music and Master both at -6 dB, this gives about 0.5 * 0.5 = 0.25.
        gain *= DecibelsToLinear(_groups[at].decibels);
        if (_groups[at].parent == at) {
            return gain;
        }
    }
}

float AudioMixer::DecibelsToLinear(float decibels) {
    return decibels <= kSilentDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

} // namespace engine::audio
