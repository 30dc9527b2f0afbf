#pragma once

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

// Named values of a bus payload, as JSON values (platform::Json). Only the declaration of the
// JSON type: the group declarations name this payload without the JSON header.
using NamedPars = std::map<std::string, nlohmann::json, std::less<>>;
