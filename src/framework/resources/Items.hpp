#pragma once

#include "framework/resources/Item.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Resource;

// The registry of items by key, one per run: the composition root makes it and installs it
// with SetInstance. A repeated key keeps its first item.
class Items {
public:
    static Items* Instance() { return _this; }
    // Null uninstalls.
    static void SetInstance(Items* items) { _this = items; }

    void SetItems(std::vector<Item*> items);
    const std::vector<Item*>& AllItems() const { return _items; }

    // None for an empty or unknown key.
    Item* GetItem(std::string_view key);
    // The key of the first item resource whose variable is `resource`; none for a missing
    // resource or when no item resource uses it.
    std::optional<std::string> GetItemResourceKey(const Resource* resource);

private:
    void EnsureCache();

    inline static Items* _this = nullptr;
    std::vector<Item*> _items;
    std::map<std::string, Item*, std::less<>> _cachedItems;
    std::optional<std::size_t> _cachedFrom; // the list length the cache was built from
};
