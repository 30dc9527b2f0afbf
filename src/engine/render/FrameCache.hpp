#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine::render {

// Values made on demand and kept while they are in use: anything not touched for a
// while is dropped once the cache grows past its capacity, so a score counter that
// changes every frame cannot fill memory with stale text.
template <class Value>
class FrameCache {
public:
    explicit FrameCache(std::size_t capacity) : _capacity(capacity) {}

    Value* Find(const std::string& key) {
        const auto found = _entries.find(key);
        if (found == _entries.end()) {
            return nullptr;
        }
        found->second.lastUsed = _frame;
        return &found->second.value;
    }

    Value& Insert(const std::string& key, Value value) {
        auto& entry = _entries.insert_or_assign(key, Entry{std::move(value), _frame}).first->second;
        return entry.value;
    }

    // Ends a frame: over capacity, entries unused in this frame go.
    void EndFrame() {
        if (_entries.size() > _capacity) {
            std::erase_if(_entries, [this](const auto& item) { return item.second.lastUsed != _frame; });
        }
        ++_frame;
    }

    void Clear() { _entries.clear(); }
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        Value value;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> _entries;
    std::size_t _capacity;
    std::uint64_t _frame = 0;
};

} // namespace engine::render
