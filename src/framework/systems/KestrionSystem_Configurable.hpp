#pragma once

#include "engine/Engine.hpp"
#include "engine/Resources.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/systems/KestrionSystem.hpp"
#include "platform/Json.hpp"

#include <exception>
#include <optional>
#include <string>

// A service system with a configuration record in designer data, named "GameConfig_" and
// the system's name.
class KestrionSystem_ConfigurableGeneric : public KestrionSystem {
public:
    using KestrionSystem::KestrionSystem;

    virtual std::string configName() const = 0;
    // The configuration as an untyped pointer, null while there is none.
    virtual const void* configObject() = 0;
};

// T is read from the JSON resource `configName()` with nlohmann's from_json, or by an
// override of ReadConfig. A missing or unreadable resource leaves config() null, and the
// next use looks again; what to do without one is the system's call.
template <class T>
class KestrionSystem_Configurable : public KestrionSystem_ConfigurableGeneric {
public:
    using KestrionSystem_ConfigurableGeneric::KestrionSystem_ConfigurableGeneric;

    T* config() {
        if (!_config) {
            _config = Load();
        }
        return _config ? &*_config : nullptr;
    }
    const void* configObject() override { return config(); }

protected:
    virtual T ReadConfig(const platform::Json& json) { return json.get<T>(); }

private:
    std::optional<T> Load() {
        const engine::Engine* running = engine::Engine::Current();
        const std::optional<std::string> text =
            running != nullptr ? running->GetResources().LoadText(configName())
                               : engine::Resources(engine::Resources::DefaultRoot()).LoadText(configName());
        if (!text) {
            return std::nullopt;
        }
        std::optional<platform::Json> json = platform::ParseJson(*text);
        try {
            if (json) {
                return ReadConfig(*json);
            }
        } catch (const std::exception& error) {
            ReportOnce(std::string(": ") + error.what());
            return std::nullopt;
        }
        ReportOnce(": not valid JSON");
        return std::nullopt;
    }

    // Looked up again on every use: one line per system is enough.
    void ReportOnce(const std::string& reason) {
        if (!_reported) {
            _reported = true;
            SystemsLogger::Warn(configName() + reason, {Name()});
        }
    }

    std::optional<T> _config;
    bool _reported = false;
};
