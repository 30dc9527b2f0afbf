/*
 * Stands between the game's vibrations and the engine's backend. Each play request looks up the
 * backend of the running engine, then checks the switch and the device's abilities before passing
 * on. Starting a continuous pattern sets a flag, and Stop acts only while that flag is set.
 */
#include "framework/haptics/HapticSystem.hpp"

#include "engine/Engine.hpp"
#include "engine/audio/Haptics.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <memory>

HapticSystem::HapticSystem(Wiring wiring, std::string name)
    : KestrionSystem(std::move(name)), _hapticVariable(wiring.hapticVariable) {}

void HapticSystem::Register(KestrionSystemsRegistry& registry, Wiring wiring) {
    // The wiring is captured by value, so the factory can run after the caller's struct is gone;
    // the variable it points to must still exist.
    registry.RegisterSystem(std::string(kSystemName), [wiring](const std::string& name) {
        return std::make_unique<HapticSystem>(wiring, name);
    });
}

void HapticSystem::Initialize() {
    KestrionSystem::Initialize();
    MarkInitialized();
}

bool HapticSystem::SwitchOn() const {
    return _hapticVariable != nullptr && _hapticVariable->Value();
}

engine::audio::IHapticBackend* HapticSystem::Backend() {
    engine::Engine* running = engine::Engine::Current();
    return running != nullptr ? &running->System<engine::audio::Haptics>().Backend() : nullptr;
}

void HapticSystem::PlayPreset(engine::audio::HapticPreset preset) {
    engine::audio::IHapticBackend* backend = Backend();
    if (SwitchOn() && backend != nullptr && backend->SupportsPresets()) {
        backend->PlayPreset(preset);
    }
}

void HapticSystem::PlayContinuous(float intensity, float sharpness, float duration) {
    engine::audio::IHapticBackend* backend = Backend();
    if (SwitchOn() && backend != nullptr && backend->SupportsAdvancedPatterns()) {
        backend->PlayContinuous(intensity, sharpness, duration);
        // Set only once the backend got the pattern, so a refused request leaves nothing to stop.
        _continuousVibrationActive = true;
    }
}

void HapticSystem::Stop() {
    // The switch is not asked here, so a running pattern can still be ended after vibration was
    // turned off.
    if (!_continuousVibrationActive) {
        return;
    }
    _continuousVibrationActive = false;
    if (engine::audio::IHapticBackend* backend = Backend()) {
        backend->Stop();
    }
}
