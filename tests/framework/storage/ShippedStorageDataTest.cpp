/*
 * Loads JSON resources from the engine's default resource root and converts them to the config
 * types, so these tests judge the real data and not a sample. One test walks the storage groups
 * for repeated keys and for save events that SaveEvents cannot find. The other looks up each
 * remote config object key among the defaults.
 */
#include "engine/Resources.hpp"
#include "framework/remoteconfig/KestrionGameConfig_RemoteConfig.hpp"
#include "framework/storage/KestrionGameConfig_Storage.hpp"
#include "framework/storage/SaveEvents.hpp"
#include "platform/Json.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// A missing file is reported but does not end the test: "null" is parsed in its place, and text
// that does not parse becomes a default Json.
platform::Json Shipped(std::string_view name) {
    const std::optional<std::string> text =
        engine::Resources(engine::Resources::DefaultRoot()).LoadText(name);
    EXPECT_TRUE(text.has_value()) << name;
    return platform::ParseJson(text.value_or("null")).value_or(platform::Json());
}

// A key in two groups would be written by both; an unknown event name would never save.
TEST(ShippedStorageData, GroupsHoldEachKeyOnceAndSaveOnKnownEvents) {
    const auto config = Shipped("GameConfig_Storage").get<KestrionGameConfig_Storage>();
    EXPECT_TRUE(config.usePlayerPrefs);
    SaveEvents known;
    std::set<std::string> keys;
    for (const KestrionGameData::Settings& group : config.groupSettings) {
        EXPECT_FALSE(group.saveEvents.empty()) << group.fileId;
        for (const std::string& name : group.saveEvents) {
            EXPECT_NE(known.Find(name), nullptr) << group.fileId << " saves on " << name;
        }
        for (const std::string& key : group.dataVariables) {
            // insert gives false when the key is already in the set, so a key repeated inside one
            // group fails here too.
            EXPECT_TRUE(keys.insert(key).second) << key << " is in two groups";
        }
    }
}

TEST(ShippedStorageData, EveryPresetObjectHasARemoteDefault) {
    const auto config = Shipped("GameConfig_RemoteConfig").get<KestrionGameConfig_RemoteConfig>();
    const platform::Json defaults = Shipped("remote_config_defaults");
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(config.objectKeys.empty());
    for (const std::string& key : config.objectKeys) {
        EXPECT_TRUE(defaults.contains(key)) << key;
    }
}

} // namespace
