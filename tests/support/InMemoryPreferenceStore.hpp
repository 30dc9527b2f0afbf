#pragma once

#include "platform/PreferenceStore.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::test {

// A preference store that lives in memory. Flush keeps a copy, so a test can check that
// a change was made durable: Reopened() is what a restart would see.
class InMemoryPreferenceStore final : public IPreferenceStore {
public:
    bool HasKey(std::string_view key) const override { return _values.find(key) != _values.end(); }
    std::optional<std::string> GetString(std::string_view key) const override {
        const auto found = _values.find(key);
        return found == _values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void SetString(std::string_view key, std::string_view value) override {
        _values[std::string(key)] = value;
    }
    void DeleteKey(std::string_view key) override {
        if (const auto found = _values.find(key); found != _values.end()) {
            _values.erase(found);
        }
    }
    void DeleteAll() override { _values.clear(); }
    void Flush() override {
        _flushed = _values;
        ++_flushes;
    }
    int Flushes() const { return _flushes; }

    // A store holding what the last Flush wrote, as the next run would open it.
    InMemoryPreferenceStore Reopened() const {
        InMemoryPreferenceStore store;
        store._values = _flushed;
        store._flushed = _flushed;
        return store;
    }

private:
    std::map<std::string, std::string, std::less<>> _values;
    std::map<std::string, std::string, std::less<>> _flushed;
    int _flushes = 0;
};

} // namespace platform::test
