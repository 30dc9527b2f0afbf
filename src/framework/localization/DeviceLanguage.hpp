#pragma once

#include <string>
#include <string_view>

// The device's language as a two-letter code ("de"), taken from the locale settings of the
// environment (LC_ALL, then LC_MESSAGES, then LANG; the first one set wins).
namespace DeviceLanguage {

// Read once, when the process starts: the game switches its own culture to the invariant
// one later, and that must not change which language the device asked for. "" when the
// environment names no language (unset, "C" or "POSIX").
const std::string& Code();

// The language part of a locale name: "de_DE.UTF-8" and "de-AT" give "de"; "C" and
// "POSIX" give "".
std::string CodeOfLocale(std::string_view locale);

} // namespace DeviceLanguage
