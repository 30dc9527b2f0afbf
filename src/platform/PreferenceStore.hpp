#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A key-value preference store. Writes are visible at once to readers of the same
// store; they reach disk only on Flush, which is atomic: after a crash the store
// holds exactly what the last completed Flush wrote.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Flush() = 0;
};

} // namespace platform
