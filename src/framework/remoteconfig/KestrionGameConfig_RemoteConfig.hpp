#pragma once

#include "framework/storage/PersistedVariables.hpp"
#include "platform/JsonFwd.hpp"

#include <map>
#include <string>
#include <vector>

// The remote-configuration settings ("GameConfig_RemoteConfig"):
//   "objects": ["board_settings", ...]   keys of the configurables a debug preset may set
//   "presetRequestTimeout": 5            seconds a preset request may take
class KestrionGameConfig_RemoteConfig {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    std::vector<std::string> objectKeys;
    // The variables of objectKeys, resolved by the remote-config system; keys that name no
    // variable are left out.
    std::vector<PersistedVariable> objects;
    double presetRequestTimeout = 5.0;

    // Loads the text of every object that `values` names, as its saved text would be
    // loaded. A text that does not load costs that object only.
    void SetValuesFromDictionary(const Values& values) const;
};

// Throws for members of the wrong type: a broken configuration is a build error.
void from_json(const platform::Json& json, KestrionGameConfig_RemoteConfig& config);
