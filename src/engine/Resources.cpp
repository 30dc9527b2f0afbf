/*
 * Turns a resource name into a file below the root and reads it whole. Find filters the name and
 * probes the disk; LoadText builds on it and logs failures.
 */
#include "engine/Resources.hpp"

#include "engine/BuildInfo.hpp"
#include "engine/Log.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

Resources::Resources(std::filesystem::path root) : _root(std::move(root)) {}

std::filesystem::path Resources::DefaultRoot() {
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("TALLYWORKS_RESOURCES"); env != nullptr && *env != '\0') {
        return env;
    }
    return build::kResourceDir;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view name) const {
    const std::filesystem::path relative(name);
    // Checked before the join below, where an absolute right-hand side would replace the root.
    if (name.empty() || relative.is_absolute() || relative.has_root_name()) {
        return std::nullopt;
    }
    // Whole path parts are compared, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : relative) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    std::filesystem::path candidate = _root / relative;
    // With an error_code, a failed probe counts as not found instead of throwing.
    std::error_code error;
    // For "tables/values" the ".json" file wins over one with the bare name.
    if (!relative.has_extension()) {
        std::filesystem::path withJson = candidate;
        withJson += ".json";
        if (std::filesystem::is_regular_file(withJson, error)) {
            return withJson;
        }
    }
    if (std::filesystem::is_regular_file(candidate, error)) {
        return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    const auto path = Find(name);
    if (!path) {
        LogMessage(LogSeverity::Warning, "resource not found: " + std::string(name));
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a failed open; an empty file yields an empty string.
    if (!in.good() && !in.eof()) {
        LogMessage(LogSeverity::Error, "resource unreadable: " + path->string());
        return std::nullopt;
    }
    return text.str();
}

} // namespace engine
