#pragma once

#include "engine/Context.hpp"
#include "framework/resources/Item.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Resource;

// The registry of items by key, one per run: the composition root makes it and installs it
// with SetInstance in the current context. A repeated key keeps its first item.
class Items {
public:
    static Items* Instance() {
        const Installed* installed = engine::FindContextSlot<Installed>();
        return installed != nullptr ? installed->items : nullptr;
    }
    // Null uninstalls.
    static void SetInstance(Items* items) { engine::ContextSlot<Installed>().items = items; }

    void SetItems(std::vector<Item*> items);
    const std::vector<Item*>& AllItems() const { return _items; }

    // None for an empty or unknown key.
    Item* GetItem(std::string_view key);
    // The key of the first item resource whose variable is `resource`; none for a missing
    // resource or when no item resource uses it.
    std::optional<std::string> GetItemResourceKey(const Resource* resource);

private:
    void EnsureCache();

    struct Installed {
        Items* items = nullptr;
    };
    std::vector<Item*> _items;
    std::map<std::string, Item*, std::less<>> _cachedItems;
    std::optional<std::size_t> _cachedFrom; // the list length the cache was built from
};
