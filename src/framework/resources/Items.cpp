/*
 * Finds items by key, or a key by resource, through a map built on the first lookup. Both lookups
 * call EnsureCache before they read the map.
 */
#include "framework/resources/Items.hpp"

#include "framework/resources/ItemResource.hpp"

void Items::SetItems(std::vector<Item*> items) {
    _items = std::move(items);
    // Needed because a new list of the same length would otherwise pass for the cached one.
    _cachedFrom.reset();
}

void Items::EnsureCache() {
    if (_cachedFrom == _items.size()) {
        return;
    }
    _cachedItems.clear();
    for (Item* item : _items) {
        if (item != nullptr) {
            _cachedItems.try_emplace(item->itemName, item);
        }
    }
    _cachedFrom = _items.size();
}

Item* Items::GetItem(std::string_view key) {
    if (key.empty()) {
        return nullptr;
    }
    EnsureCache();
    const auto found = _cachedItems.find(key);
    return found != _cachedItems.end() ? found->second : nullptr;
}

std::optional<std::string> Items::GetItemResourceKey(const Resource* resource) {
    if (resource == nullptr) {
        return std::nullopt;
    }
    EnsureCache();
    // Walks in key order, not list order, so of two items sharing a resource the smaller key wins.
    for (const auto& [key, item] : _cachedItems) {
        const auto* itemResource = dynamic_cast<const ItemResource*>(item);
        if (itemResource != nullptr && itemResource->variable == resource) {
            return key;
        }
    }
    return std::nullopt;
}
