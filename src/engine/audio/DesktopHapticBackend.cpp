/*
 * Records each haptic request as a line of text, in call order.
 */
#include "engine/audio/DesktopHapticBackend.hpp"

#include <sstream>

namespace engine::audio {

void DesktopHapticBackend::PlayPreset(HapticPreset preset) {
    _played.push_back("preset " + std::string(ToString(preset)));
}

void DesktopHapticBackend::PlayContinuous(float intensity, float sharpness, float duration) {
    std::ostringstream line;
    // The classic locale keeps the decimal point, so 0.5 never becomes "0,5" under another global
    // locale.
    line.imbue(std::locale::classic());
    line << "continuous " << intensity << ' ' << sharpness << ' ' << duration;
    _played.push_back(line.str());
}

} // namespace engine::audio
