/*
 * Turns JSON files into systems and settings and checks what comes out. Factories registered by
 * name make the systems a file lists, and Configure links their dependencies and hands the
 * sequence to the initializer. The last test reads the config of a single system through a running
 * engine. The files are written to a temporary folder, so a test can leave them out, break them or
 * replace them midway.
 */
#include "framework/systems/KestrionSystemsRegistry.hpp"

#include "framework/events/EventAsset.hpp"
#include "framework/systems/KestrionSystem_Configurable.hpp"
#include "support/TempFolder.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Inherits the base constructors, so a factory can build it from the name alone.
class NamedSystem : public KestrionSystem {
public:
    using KestrionSystem::KestrionSystem;
};

// A resource folder of its own, removed afterwards.
class ResourceFolder {
public:
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(_folder / name) << text;
    }
    const std::filesystem::path& Root() const { return _folder.Path(); }

private:
    testsupport::TempFolder _folder{"tallyworks-systems"};
};

class RegistryTest : public ::testing::Test {
protected:
    RegistryTest() {
        // Registering a name makes no system yet. That happens for the names a file lists.
        for (const char* name : {"Storage", "RemoteConfig", "Ads"}) {
            registry.RegisterSystem(name,
                                    [](const std::string& n) { return std::make_unique<NamedSystem>(n); });
        }
    }

    void Configure(const std::string& text) {
        // Written before Configure, which looks for this name unless it is told another, as the
        // refusal test does with "Absent".
        folder.Write("GameConfig_Systems.json", text);
        registry.Configure(initializer, engine::Resources(folder.Root()));
    }

    ResourceFolder folder;
    SimpleEvent start;
    SimpleEvent done;
    KestrionSystemsInitializer initializer{start, done};
    KestrionSystemsRegistry registry;
};

TEST_F(RegistryTest, BuildsTheSequenceWithDependenciesAndFailsafes) {
    Configure(R"({"systems": [
        {"name": "Storage", "dependencies": ["RemoteConfig", "Missing"]},
        {"name": "RemoteConfig", "useFailsafe": true, "forceInitTime": 5}]})");

    const auto& entries = initializer.Sequence().systemsToInitialize;
    ASSERT_EQ(entries.size(), 2U);
    // The entries keep the order of the file, although Storage needs RemoteConfig, which comes
    // after it. A dependency may therefore point forward in the list.
    EXPECT_EQ(entries[0].system, registry.Find("Storage"));
    EXPECT_EQ(entries[1].system, registry.Find("RemoteConfig"));
    // Registered but not listed, so it was never made.
    EXPECT_EQ(registry.Find("Ads"), nullptr);
    const auto& dependencies = registry.Find("Storage")->dependencies();
    ASSERT_EQ(dependencies.size(), 2U);
    EXPECT_EQ(dependencies[0].system, registry.Find("RemoteConfig"));
    EXPECT_EQ(dependencies[1].system, nullptr); // not in the sequence: counts as ready
}

TEST_F(RegistryTest, RefusesFilesThatCannotBeBuilt) {
    // In turn: a system without a factory, an unknown adapter, the same system twice, and text
    // that is no JSON.
    for (const char* text :
         {R"({"systems": [{"name": "Unregistered"}]})", R"({"subsystems": ["NoSuchAdapter"]})",
          R"({"systems": [{"name": "Ads"}, {"name": "Ads"}]})", "not json"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Configure(text), std::runtime_error);
    }
    // The folder still holds a file under the default name, so what is refused here is the name
    // without a file.
    EXPECT_THROW(registry.Configure(initializer, engine::Resources(folder.Root()), "Absent"),
                 std::runtime_error);
}

struct SampleConfig {
    int level = 0;
};
// Throws when level is missing or is not a number, so a bad file never yields a half-filled
// config.
void from_json(const platform::Json& json, SampleConfig& config) {
    config.level = json.at("level").get<int>();
}

class SampleSystem : public KestrionSystem_Configurable<SampleConfig> {
public:
    SampleSystem() : KestrionSystem_Configurable("Sample") {}
    std::string configName() const override { return "GameConfig_Sample"; }
};

TEST(ConfigurableSystem, LoadsItsConfigurationOnceItIsThere) {
    ResourceFolder folder;
    engine::EngineOptions options;
    options.resourceRoot = folder.Root();
    // SampleSystem is given no folder. It finds its file through the running engine, whose
    // resource root is the temporary folder.
    engine::Engine running(options);
    SampleSystem system;

    // A failed read is not remembered: with no file, and then with a level that is text, config
    // gives null, and the next call tries again until the file reads.
    EXPECT_EQ(system.config(), nullptr);
    folder.Write("GameConfig_Sample.json", R"({"level": "high"})");
    EXPECT_EQ(system.config(), nullptr);
    folder.Write("GameConfig_Sample.json", R"({"level": 4})");
    ASSERT_NE(system.config(), nullptr);
    EXPECT_EQ(system.config()->level, 4);
    EXPECT_EQ(system.configObject(), system.config());
}

} // namespace
