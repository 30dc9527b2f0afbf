#include "platform/DataFolder.hpp"

#include "platform/PlatformLog.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kAppFolder = "tallyworks";

std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt; // the XDG rules say relative values are to be ignored
    }
    return path;
}

} // namespace

std::filesystem::path DataFolder::DefaultPath() {
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) {
        return *xdg / kAppFolder;
    }
    if (auto home = AbsoluteEnv("HOME")) {
        return *home / ".local" / "share" / kAppFolder;
    }
    if (const passwd* entry = ::getpwuid(::getuid());
        entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') {
        return std::filesystem::path(entry->pw_dir) / ".local" / "share" / kAppFolder;
    }
    return std::filesystem::path("tallyworks-data");
}

std::optional<DataFolder> DataFolder::Open(const std::filesystem::path& path) {
    if (path.empty()) {
        Log(LogLevel::Error, "data folder: empty path");
        return std::nullopt;
    }
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return DataFolder(path);
    }
    const std::filesystem::path parent = path.parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
        if (error) {
            Log(LogLevel::Error, "data folder: cannot create " + parent.string() + ": " + error.message());
            return std::nullopt;
        }
    }
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        Log(LogLevel::Error, "data folder: cannot create " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    if (!std::filesystem::is_directory(path, error)) {
        Log(LogLevel::Error, "data folder: " + path.string() + " exists and is not a folder");
        return std::nullopt;
    }
    return DataFolder(path);
}

} // namespace platform
