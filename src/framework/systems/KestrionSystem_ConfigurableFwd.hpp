#pragma once

#include "framework/systems/KestrionSystem.hpp"
#include "platform/JsonFwd.hpp"

#include <functional>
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

protected:
    // Finds and parses the resource `configName()` and hands the document to `read`; false
    // when there is none, or when it is not JSON or `read` throws (reported once per system).
    bool ReadConfigResource(const std::function<void(const platform::Json&)>& read);

private:
    bool _reported = false;
};

// T is read from the JSON resource `configName()` with nlohmann's from_json, or by an
// override of ReadConfig. A missing or unreadable resource leaves config() null, and the
// next use looks again; what to do without one is the system's call.
//
// This header keeps the JSON library out of a system's header: the default ReadConfig is
// defined in KestrionSystem_Configurable.hpp. A system whose header includes only this one
// declares `extern template class KestrionSystem_Configurable<T>;` beside it and
// instantiates it (`template class ...`) in its .cpp, after that header.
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
    virtual T ReadConfig(const platform::Json& json);

private:
    std::optional<T> Load() {
        std::optional<T> loaded;
        ReadConfigResource([&](const platform::Json& json) { loaded = ReadConfig(json); });
        return loaded;
    }

    std::optional<T> _config;
};
