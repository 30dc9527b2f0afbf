#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A key-value preference store. Writes are visible at once to readers of the same
// store; they reach disk only when flushed, atomically and in the order of the flushes:
// after a crash the store holds exactly what the last completed flush wrote.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Returns once the changes, and those of every earlier flush, are on disk.
    virtual void Flush() = 0;
    // Hands the changes over to be written and returns at once; a later flush never lands
    // before this one. Stores without a writer of their own flush at once.
    virtual void FlushInBackground() { Flush(); }
};

} // namespace platform
