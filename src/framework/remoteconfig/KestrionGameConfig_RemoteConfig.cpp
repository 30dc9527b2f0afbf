/*
 * Reads the settings from JSON and later loads preset texts into variables; from_json fills the
 * keys but not `objects`, so SetValuesFromDictionary changes nothing until the remote-config
 * system has resolved those keys.
 */
#include "framework/remoteconfig/KestrionGameConfig_RemoteConfig.hpp"

#include "framework/logging/LogChannel.hpp"
#include "platform/Json.hpp"

#include <exception>

void KestrionGameConfig_RemoteConfig::SetValuesFromDictionary(const Values& values) const {
    for (const PersistedVariable& object : objects) {
        // The loop runs over `objects`, so a name in `values` that is not listed there is ignored.
        const auto found = values.find(object.serialized->Key());
        if (found == values.end()) {
            continue;
        }
        try {
            object.load->Serialized_Load(found->second);
        } catch (const std::exception& error) {
            RemoteConfigLogger::Warn("preset value of " + found->first + " not taken: " + error.what(),
                                     {"KestrionGameConfig_RemoteConfig"});
        }
    }
}

void from_json(const platform::Json& json, KestrionGameConfig_RemoteConfig& config) {
    config.objectKeys = json.value("objects", std::vector<std::string>{});
    config.presetRequestTimeout = json.value("presetRequestTimeout", 5.0);
}
