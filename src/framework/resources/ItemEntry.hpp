#pragma once

#include <string>

class Item;

// One line of a reward list: an item by key and how many.
struct ItemEntry {
    std::string item;
    int amount = 0;

    // Looked up in the installed registry; none without one or for an unknown key.
    ::Item* Item() const;
    void SetItem(const ::Item& value);
};
