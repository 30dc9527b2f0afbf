#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {

// An exclusive hold on a data folder for as long as it lives (an advisory lock on the
// folder's "tallyworks.lock"); the system drops it when the process ends, however it ends.
class DataFolderLock {
public:
    DataFolderLock(DataFolderLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    friend class DataFolder;
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd;
};

// The folder that holds the user's saved data (preferences database, protected-store
// key, settings file, service logs). Opening one creates it when missing, with mode
// 0700 for the folder itself (parents get the usual mode).
class DataFolder {
public:
    // $XDG_DATA_HOME/tallyworks when XDG_DATA_HOME is set to an absolute path, else
    // $HOME/.local/share/tallyworks, else the password database's home folder, else
    // "tallyworks-data" in the current folder. Does not touch the file system.
    static std::filesystem::path DefaultPath();

    // Opens (creating when missing) the folder. Returns nothing, after logging an
    // error, when it cannot be created or is not a folder.
    static std::optional<DataFolder> Open(const std::filesystem::path& path);
    static std::optional<DataFolder> OpenDefault() { return Open(DefaultPath()); }

    const std::filesystem::path& Path() const { return _path; }
    // The folder for this run alone: nothing when another holder (another copy of the
    // game) has it, or when the lock file cannot be made (logged). Two copies on one folder
    // would overwrite each other's saves without either noticing.
    std::optional<DataFolderLock> TryLock() const;

    // A file name inside the folder, e.g. File("preferences.db").
    std::filesystem::path File(std::string_view name) const { return _path / name; }

private:
    explicit DataFolder(std::filesystem::path path) : _path(std::move(path)) {}

    std::filesystem::path _path;
};

} // namespace platform
