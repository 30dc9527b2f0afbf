#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {

// The JSON value types by name, for headers that only pass them along; code that builds, reads
// or prints one includes platform/Json.hpp (nlohmann's full header is costly to parse).
using Json = nlohmann::json;
// For formats whose member order is part of the format: members stay in insertion order.
using OrderedJson = nlohmann::ordered_json;

} // namespace platform
