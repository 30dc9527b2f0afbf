#pragma once

#include "framework/resources/Item.hpp"

#include <string>
#include <utility>

class Resource;
class UI_RewardCollectionBase;

// An item that is a balance: granting it awards its resource, shown by its collection view.
class ItemResource : public Item {
public:
    ItemResource(std::string name, Resource* resource, UI_RewardCollectionBase* collection = nullptr,
                 std::string iconTag = {})
        : Item(std::move(name)), variable(resource), rewardCollectionBase(collection),
          itemIconTMP(std::move(iconTag)) {}

    Resource* variable;
    UI_RewardCollectionBase* rewardCollectionBase;
    // The rich-text sprite tag of its icon.
    std::string itemIconTMP;
};
