#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine::render {

// Values made on demand (pictures, layouts) held within a budget of bytes, each entry
// weighed by its maker. Promises:
// - an entry used in the current frame is never evicted, so a pointer from Find or
//   Insert stays valid until EndFrame; a frame that shows more than the budget holds
//   goes over it, and what it did not show goes at the end of the next frame that
//   shows less (what is on screen is never made again every frame);
// - otherwise the least recently used entries go first, so a score counting up evicts
//   its own stale numbers rather than the pictures on screen;
// - an entry not used for `idleFrames` drawn frames is dropped even under budget: what a
//   closed screen showed does not stay resident.
template <class Value>
class FrameCache {
public:
    static constexpr std::uint64_t kDefaultIdleFrames = 120;

    explicit FrameCache(std::size_t budgetBytes, std::uint64_t idleFrames = kDefaultIdleFrames)
        : _budget(budgetBytes), _idleFrames(idleFrames) {}

    Value* Find(const std::string& key) {
        const auto found = _index.find(key);
        if (found == _index.end()) {
            return nullptr;
        }
        Touch(found->second);
        return &found->second->value;
    }

    // Makes room first (never at the cost of an entry used this frame), then stores.
    Value& Insert(const std::string& key, Value value, std::size_t bytes) {
        if (const auto found = _index.find(key); found != _index.end()) {
            Erase(found->second);
        }
        Trim(_budget > bytes ? _budget - bytes : 0);
        _entries.push_front(Entry{key, std::move(value), bytes, _frame});
        _index.emplace(key, _entries.begin());
        _bytes += bytes;
        return _entries.front().value;
    }

    // Ends a frame: back within the budget, and entries idle for too long go.
    void EndFrame() {
        Trim(_budget);
        while (!_entries.empty() && _frame - _entries.back().lastUsed >= _idleFrames) {
            Erase(std::prev(_entries.end()));
        }
        ++_frame;
    }

    void Clear() {
        _entries.clear();
        _index.clear();
        _bytes = 0;
    }
    std::size_t Size() const { return _entries.size(); }
    std::size_t Bytes() const { return _bytes; }
    std::size_t Budget() const { return _budget; }

private:
    struct Entry {
        std::string key;
        Value value;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    using Iterator = typename std::list<Entry>::iterator;

    void Touch(Iterator entry) {
        entry->lastUsed = _frame;
        _entries.splice(_entries.begin(), _entries, entry);
    }

    // Least recently used first, stopping at the first entry in use this frame (all
    // entries before it in the list are in use too).
    void Trim(std::size_t limit) {
        while (_bytes > limit && !_entries.empty() && _entries.back().lastUsed != _frame) {
            Erase(std::prev(_entries.end()));
        }
    }

    void Erase(Iterator entry) {
        _bytes -= entry->bytes;
        _index.erase(entry->key);
        _entries.erase(entry);
    }

    std::list<Entry> _entries; // most recently used first
    std::unordered_map<std::string, Iterator> _index;
    std::size_t _bytes = 0;
    std::size_t _budget;
    std::uint64_t _idleFrames;
    std::uint64_t _frame = 0;
};

} // namespace engine::render
