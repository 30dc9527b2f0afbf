#pragma once

#include "platform/DateTimeFormat.hpp"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Keeps a damaged file for a person to look at or restore, out of the way of a fresh
// one: renames `file` to "<file>.corrupt-<stamp>" ("-2", "-3"... added when that name is
// taken), and each companion ("<file><suffix>", e.g. "-wal") to the same name with its
// suffix; a companion that cannot be moved is removed, so that it never meets the fresh
// file. Files moved together with one stamp belong together. Nothing (and `error` set)
// when `file` itself cannot be moved or is a folder; nothing and no error when it does
// not exist.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::error_code& error,
                                               std::initializer_list<std::string_view> companions = {},
                                               const std::string& stamp = UtcStampNow());

} // namespace platform
