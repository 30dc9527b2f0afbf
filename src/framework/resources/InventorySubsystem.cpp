#include "framework/resources/InventorySubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/resources/ItemResource.hpp"
#include "framework/resources/Items.hpp"
#include "framework/resources/Resource.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"

#include <string>
#include <tuple>
#include <utility>

using Kestrion::Packages::Subsystem::Command;
using Kestrion::Packages::Subsystem::CommandInvalidParameters;
using Kestrion::Packages::Subsystem::CommandNotSupported;
using Kestrion::Packages::Subsystem::Inventory::InventoryCommands;

void InventorySubsystem::AddSupportedCommandGroups() {
    Commands.emplace_back(typeid(InventoryCommands));
}

void InventorySubsystem::Register(KestrionSystemsRegistry& registry) {
    registry.RegisterSubsystem("InventorySubsystem",
                               [] { return std::make_unique<InventorySubsystem>(Items::Instance()); });
}

std::any InventorySubsystem::ExecuteCommand(const Command& command, const std::any& parameters) {
    if (&command != &InventoryCommands::AwardResource) {
        throw CommandNotSupported(command);
    }
    if (const auto* pair = std::any_cast<std::pair<std::string, int>>(&parameters)) {
        return AwardResource(pair->first, pair->second, {});
    }
    if (const auto* triple = std::any_cast<std::tuple<std::string, int, std::string>>(&parameters)) {
        return AwardResource(std::get<0>(*triple), std::get<1>(*triple), std::get<2>(*triple));
    }
    throw CommandInvalidParameters(command);
}

std::string InventorySubsystem::AwardResource(const std::string& key, int amount, const std::string& source) {
    Item* item = _items != nullptr ? _items->GetItem(key) : nullptr;
    if (item == nullptr) {
        return "Item with key " + key + " not found";
    }
    auto* itemResource = dynamic_cast<ItemResource*>(item);
    if (itemResource == nullptr) {
        return "Item found with key " + key + " is not of type ItemResource";
    }
    if (itemResource->variable == nullptr) {
        return "Item with key " + key + " does not have variable to award";
    }
    if (!itemResource->variable->Award(amount, source)) {
        return "Amount " + std::to_string(amount) + " cannot be awarded";
    }
    return "Success";
}
