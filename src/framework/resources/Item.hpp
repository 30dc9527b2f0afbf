#pragma once

#include <string>
#include <utility>

// Something a reward list can name: its key and the view template of its icon.
class Item {
public:
    explicit Item(std::string name, std::string icon = {})
        : itemName(std::move(name)), iconTemplate(std::move(icon)) {}
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;
    virtual ~Item() = default;

    std::string itemName;
    std::string iconTemplate;
};
