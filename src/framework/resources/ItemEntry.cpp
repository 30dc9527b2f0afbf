/*
 * Stores only the key, so each lookup follows whichever registry is installed at that moment.
 */
#include "framework/resources/ItemEntry.hpp"

#include "framework/resources/Items.hpp"

Item* ItemEntry::Item() const {
    Items* registry = Items::Instance();
    return registry != nullptr ? registry->GetItem(item) : nullptr;
}

void ItemEntry::SetItem(const ::Item& value) {
    item = value.itemName;
}
