/*
 * Builds live systems and adapter lists from a JSON resource and passes them to the initializer.
 * The Register methods fill two maps from name to factory, and Configure looks names up there, so
 * a name must be registered before a file that uses it is configured. Configure gathers everything
 * in locals and changes the initializer and the kept systems only after the last check, so a
 * rejected file leaves the former setup standing. The sequence holds raw pointers to systems owned
 * here, so the registry must outlive their use.
 */
#include "framework/systems/KestrionSystemsRegistry.hpp"

#include "framework/logging/LogChannel.hpp"
#include "platform/Json.hpp"

#include <stdexcept>

namespace {

[[noreturn]] void Fail(std::string_view resourceName, const std::string& reason) {
    throw std::runtime_error("[KestrionSystemsRegistry] - " + std::string(resourceName) + ": " + reason);
}

// Keeps file order and repeated names. Callers pass an empty array for an absent member, so
// leaving one out gives an empty result, while a member of the wrong type throws. The last
// parameter only labels the error.
std::vector<std::string> Names(const platform::Json& list, std::string_view resourceName, const char* what) {
    if (!list.is_array()) {
        Fail(resourceName, std::string(what) + " is not a list");
    }
    std::vector<std::string> names;
    for (const platform::Json& name : list) {
        if (!name.is_string()) {
            Fail(resourceName, std::string(what) + " holds something other than a name");
        }
        names.push_back(name.get<std::string>());
    }
    return names;
}

} // namespace

// Registering a name again replaces its factory for later Configure calls; systems already made
// stay as they are.
void KestrionSystemsRegistry::RegisterSystem(std::string name, SystemFactory factory) {
    _systemFactories.insert_or_assign(std::move(name), std::move(factory));
}

void KestrionSystemsRegistry::RegisterSubsystem(std::string name, SubsystemFactory factory) {
    _subsystemFactories.insert_or_assign(std::move(name), std::move(factory));
}

// The registry keeps ownership, and the next successful Configure destroys the system behind the
// returned pointer.
KestrionSystem* KestrionSystemsRegistry::Find(std::string_view name) const {
    for (const std::unique_ptr<KestrionSystem>& system : _systems) {
        if (system->Name() == name) {
            return system.get();
        }
    }
    return nullptr;
}

void KestrionSystemsRegistry::Configure(KestrionSystemsInitializer& initializer,
                                        const engine::Resources& resources, std::string_view resourceName) {
    const std::optional<std::string> text = resources.LoadText(resourceName);
    if (!text) {
        Fail(resourceName, "not found");
    }
    const std::optional<platform::Json> file = platform::ParseJson(*text);
    if (!file || !file->is_object()) {
        Fail(resourceName, "not a JSON object");
    }

    // Copies the factories, so a later registration doesn't alter lists already handed over.
    // Unlike systems, an adapter named twice is accepted and gives two entries.
    auto adapters = [&](const char* member) {
        std::vector<SubsystemFactory> factories;
        for (const std::string& name :
             Names(file->value(member, platform::Json::array()), resourceName, member)) {
            const auto found = _subsystemFactories.find(name);
            if (found == _subsystemFactories.end()) {
                Fail(resourceName, "no adapter registered as " + name);
            }
            factories.push_back(found->second);
        }
        return factories;
    };
    std::vector<SubsystemFactory> mocks = adapters("mockSubsystems");
    std::vector<SubsystemFactory> reals = adapters("subsystems");

    const platform::Json entries = file->value("systems", platform::Json::array());
    if (!entries.is_array()) {
        Fail(resourceName, "systems is not a list");
    }
    std::vector<std::unique_ptr<KestrionSystem>> systems;
    for (const platform::Json& entry : entries) {
        const std::string name = platform::ReadString(entry, "name");
        const auto factory = _systemFactories.find(name);
        if (factory == _systemFactories.end()) {
            Fail(resourceName, "no system registered as '" + name + "'");
        }
        // Compares the name the system reports, as the dependency lookup below does, so a factory
        // has to make its system report the name it was given.
        for (const std::unique_ptr<KestrionSystem>& made : systems) {
            if (made->Name() == name) {
                Fail(resourceName, name + " is listed twice");
            }
        }
        std::unique_ptr<KestrionSystem> system = factory->second(name);
        if (system == nullptr) {
            Fail(resourceName, "the factory of " + name + " made nothing");
        }
        system->SetFailsafe(platform::ReadBool(entry, "useFailsafe"),
                            static_cast<float>(platform::ReadDouble(entry, "forceInitTime")));
        systems.push_back(std::move(system));
    }

    // Dependencies may name systems listed further down.
    InitSequence sequence;
    // The loop above adds one system per entry or throws, so index i means the same system in both
    // lists.
    for (std::size_t i = 0; i < systems.size(); ++i) {
        std::vector<DependentSystem> dependencies;
        for (const std::string& name :
             Names(entries[i].value("dependencies", platform::Json::array()), resourceName, "dependencies")) {
            KestrionSystem* dependency = nullptr;
            for (const std::unique_ptr<KestrionSystem>& candidate : systems) {
                if (candidate->Name() == name) {
                    dependency = candidate.get();
                }
            }
            // The null pointer still goes into the dependency list, so an unknown name is not
            // fatal here.
            if (dependency == nullptr) {
                SystemsLogger::Warn(systems[i]->Name() + " depends on " + name +
                                        ", which is not in the sequence",
                                    {"KestrionSystemsRegistry"});
            }
            dependencies.push_back({dependency});
        }
        systems[i]->SetDependencies(std::move(dependencies));
        // This pointer survives moving the vector into the member below, because only the owning
        // pointers move, not the systems.
        sequence.systemsToInitialize.push_back({systems[i].get(), false});
    }

    initializer.SetSequence(std::move(sequence));
    initializer.SetMockSubsystemSequence(std::move(mocks));
    initializer.SetSubsystemSequence(std::move(reals));
    // Comes last because it destroys the systems of an earlier call, which must still exist while
    // the initializer switches sequences.
    _systems = std::move(systems);
}
