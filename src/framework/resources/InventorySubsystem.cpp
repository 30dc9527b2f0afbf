/*
 * Answers award commands from the bus by finding the item for a key and crediting its resource.
 * The constructor ties the command to OnAwardResource, which unpacks either parameter form and
 * hands it to AwardResource. Failures come back as text in the answer, so the sender has to
 * compare it with "Success".
 */
#include "framework/resources/InventorySubsystem.hpp"

#include "framework/resources/ItemResource.hpp"
#include "framework/resources/Items.hpp"
#include "framework/resources/Resource.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"

#include <string>
#include <tuple>
#include <utility>
#include <variant>

using Kestrion::Packages::Subsystem::Overloaded;
using Kestrion::Packages::Subsystem::Inventory::InventoryCommands;

InventorySubsystem::InventorySubsystem(Items* items) : _items(items) {
    Handle(InventoryCommands::AwardResource, &InventorySubsystem::OnAwardResource);
}

void InventorySubsystem::Register(KestrionSystemsRegistry& registry) {
    registry.RegisterSubsystem("InventorySubsystem",
                               [] { return std::make_unique<InventorySubsystem>(Items::Instance()); });
}

std::string InventorySubsystem::OnAwardResource(const AwardRequest& request) {
    // Both forms end in the same call; the pair form passes an empty source, which then goes into
    // the analytics report as it is.
    return std::visit(Overloaded{[this](const std::pair<std::string, int>& keyAndAmount) {
                                     return AwardResource(keyAndAmount.first, keyAndAmount.second, {});
                                 },
                                 [this](const std::tuple<std::string, int, std::string>& withSource) {
                                     return AwardResource(std::get<0>(withSource), std::get<1>(withSource),
                                                          std::get<2>(withSource));
                                 }},
                      request);
}

// The checks run from the key to the variable, each relying on the one before, and nothing is
// changed until Award is called.
std::string InventorySubsystem::AwardResource(const std::string& key, int amount, const std::string& source) {
    Item* item = _items != nullptr ? _items->GetItem(key) : nullptr;
    if (item == nullptr) {
        return "Item with key " + key + " not found";
    }
    // The registry holds plain items too, and those have no balance to credit.
    auto* itemResource = dynamic_cast<ItemResource*>(item);
    if (itemResource == nullptr) {
        return "Item found with key " + key + " is not of type ItemResource";
    }
    if (itemResource->variable == nullptr) {
        return "Item with key " + key + " does not have variable to award";
    }
    // Award refuses a negative amount, so -3 gives "Amount -3 cannot be awarded", while 0 is
    // accepted and answers "Success".
    if (!itemResource->variable->Award(amount, source)) {
        return "Amount " + std::to_string(amount) + " cannot be awarded";
    }
    return "Success";
}
