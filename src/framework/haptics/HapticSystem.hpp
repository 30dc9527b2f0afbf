#pragma once

#include "engine/audio/HapticPreset.hpp"
#include "framework/systems/KestrionSystem.hpp"

#include <string>
#include <string_view>

class BoolVariable;
class KestrionSystemsRegistry;

namespace engine::audio {
class IHapticBackend;
}

// Vibrates through the engine's haptics, honouring the player's vibration switch:
// nothing is played while the switch is missing or off, or when the device lacks the
// kind of pattern asked for.
class HapticSystem : public KestrionSystem {
public:
    static constexpr std::string_view kSystemName = "HapticSystem";

    struct Wiring {
        // Vibration on; none: the switch does not exist and nothing vibrates.
        BoolVariable* hapticVariable = nullptr;
    };

    explicit HapticSystem(Wiring wiring, std::string name = std::string(kSystemName));

    static void Register(KestrionSystemsRegistry& registry, Wiring wiring);

    void Initialize() override;

    void PlayPreset(engine::audio::HapticPreset preset);
    void PlayContinuous(float intensity, float sharpness, float duration);
    // Ends a continuous pattern that is playing.
    void Stop();

    bool ContinuousVibrationActive() const { return _continuousVibrationActive; }

private:
    bool SwitchOn() const;
    static engine::audio::IHapticBackend* Backend();

    BoolVariable* _hapticVariable;
    bool _continuousVibrationActive = false;
};
