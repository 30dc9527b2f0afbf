#pragma once

#include "engine/audio/AudioClip.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// One clip of a sound with the volume range it plays at. The pitch range is kept for
// designers but not applied.
struct ClipData {
    std::shared_ptr<const engine::audio::AudioClip> clip;
    std::pair<float, float> volumeRange{1.0f, 1.0f};
    std::pair<float, float> pitchRange{1.0f, 1.0f};
};

// The clips of one language or variant; one of them is picked at random per play.
struct Sounds {
    std::string langKey;
    std::vector<ClipData> clips;
};
