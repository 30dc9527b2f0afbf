/*
 * Works out, opens and locks the folder that holds the user's saved data. DefaultPath turns the
 * environment into a path, Open turns a path into a DataFolder, and TryLock turns that into a
 * DataFolderLock that owns the locked descriptor. Failures come back as an empty optional, so
 * callers have to test each step before going on.
 */
#include "platform/DataFolder.hpp"

#include "platform/PlatformLog.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/file.h>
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
    // getpwuid returns storage that a later call may overwrite, so pw_dir is copied into a path at
    // once.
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
    // A folder that is already there is taken as it is, with its permissions unchanged.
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
    // EEXIST is let through because another process may have made the folder since the first
    // check; the test below then decides whether it is a folder.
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

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far has to be released first, or its descriptor would leak and keep
        // that folder locked.
        if (_fd >= 0) {
            ::close(_fd);
        }
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) {
        ::close(_fd); // closing drops the lock
    }
}

std::optional<DataFolderLock> DataFolder::TryLock() const {
    const std::filesystem::path file = File("tallyworks.lock");
    // O_CLOEXEC matters because a flock belongs to the open file: a program started from here
    // would otherwise inherit the descriptor and could keep the lock after this process ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log(LogLevel::Error, "data folder: cannot make " + file.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    // A folder held elsewhere is an expected outcome, so this path logs nothing.
    if (result != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return DataFolderLock(fd);
}

} // namespace platform
