#pragma once

#include "engine/Resources.hpp"
#include "framework/systems/KestrionSystem.hpp"
#include "framework/systems/KestrionSystemsInitializer.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The names by which designer data refers to service systems and bus adapters. A feature
// registers its system and adapters by name; the start-up sequence file picks, orders and
// connects them, so the sequence changes without code.
//
// The sequence file ("GameConfig_Systems"):
//   { "mockSubsystems": ["AdsMockSubsystem"], "subsystems": ["AdsSubsystem"],
//     "systems": [ { "name": "StorageSystem", "dependencies": ["RemoteConfigSystem"],
//                    "useFailsafe": true, "forceInitTime": 5 } ] }
class KestrionSystemsRegistry {
public:
    using SystemFactory = std::function<std::unique_ptr<KestrionSystem>(const std::string& name)>;
    using SubsystemFactory = KestrionSystemsInitializer::SubsystemFactory;

    static constexpr std::string_view kSequenceResource = "GameConfig_Systems";

    void RegisterSystem(std::string name, SystemFactory factory);
    void RegisterSubsystem(std::string name, SubsystemFactory factory);

    // Reads the sequence file, makes its systems (kept here for the run, replacing those of
    // an earlier call) and hands sequence and adapter lists to the initializer. A file
    // that is missing, malformed or names something unregistered is an error of the build
    // and throws; a dependency on a system outside the sequence counts as ready, with a warning.
    void Configure(KestrionSystemsInitializer& initializer, const engine::Resources& resources,
                   std::string_view resourceName = kSequenceResource);

    // A system made by Configure, or null.
    KestrionSystem* Find(std::string_view name) const;

private:
    std::map<std::string, SystemFactory, std::less<>> _systemFactories;
    std::map<std::string, SubsystemFactory, std::less<>> _subsystemFactories;
    std::vector<std::unique_ptr<KestrionSystem>> _systems;
};
