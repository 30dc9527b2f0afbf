#pragma once

#include "framework/bus/Subsystem.hpp"

class Items;
class KestrionSystemsRegistry;

// The item registry on the bus (InventoryCommands).
//   AwardResource: std::pair<std::string, int> (key, amount) or
//                  std::tuple<std::string, int, std::string> (key, amount, source)
//                  -> std::string answer: "Success" or why nothing was awarded.
// Other parameters raise CommandInvalidParameters. Without a registry every key is unknown.
class InventorySubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit InventorySubsystem(Items* items) : _items(items) {}

    // Makes the adapter known as "InventorySubsystem", serving the registry installed at
    // the time the bus is made.
    static void Register(KestrionSystemsRegistry& registry);

    void AddSupportedCommandGroups() override;
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command& command,
                            const std::any& parameters) override;

private:
    std::string AwardResource(const std::string& key, int amount, const std::string& source);

    Items* _items;
};
