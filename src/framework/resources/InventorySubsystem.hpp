#pragma once

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Subsystem.hpp"

#include <string>

class Items;
class KestrionSystemsRegistry;

// The item registry on the bus (InventoryCommands).
//   AwardResource: std::pair<std::string, int> (key, amount) or
//                  std::tuple<std::string, int, std::string> (key, amount, source)
//                  -> std::string answer: "Success" or why nothing was awarded.
// Other parameters are rejected with CommandInvalidParameters. Without a registry every key is unknown.
class InventorySubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit InventorySubsystem(Items* items);

    // Makes the adapter known as "InventorySubsystem", serving the registry installed at
    // the time the bus is made.
    static void Register(KestrionSystemsRegistry& registry);

private:
    using AwardRequest = Kestrion::Packages::Subsystem::HandlerValue<
        decltype(Kestrion::Packages::Subsystem::Inventory::InventoryCommands::AwardResource)>;

    std::string OnAwardResource(const AwardRequest& request);
    std::string AwardResource(const std::string& key, int amount, const std::string& source);

    Items* _items;
};
