#pragma once

#include <string>

namespace platform {

// A fresh random (version 4, RFC 4122 variant) identifier as lower-case "8-4-4-4-12" hex text, drawn from
// the operating system's secure random source. Safe to call from any thread.
std::string NewGuid();

} // namespace platform
