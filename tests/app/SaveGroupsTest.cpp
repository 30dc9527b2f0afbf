#include "AppFlowFixture.hpp"
#include "framework/storage/KestrionGameConfig_Storage.hpp"
#include "platform/Json.hpp"

#include <map>
#include <string>
#include <string_view>

namespace {

// The player's values are the root's variables under "PlayerData_"; the others last one run
// or come back from remote configuration.
constexpr std::string_view kPlayerData = "PlayerData_";

class SaveGroupsTest : public apptest::AppFlowFixture {};

// A player's value in no group is never written, so every start sees its default; one in
// two groups is written by both; a group naming a key the root lacks saves nothing for it.
TEST_F(SaveGroupsTest, EveryPlayerValueIsInExactlyOneShippedGroup) {
    root.emplace(engine, data, true);
    const std::optional<std::string> text = engine.GetResources().LoadText("GameConfig_Storage");
    ASSERT_TRUE(text.has_value());
    const auto config = platform::ParseJson(*text).value().get<KestrionGameConfig_Storage>();

    std::map<std::string, std::string, std::less<>> groupOf;
    for (const KestrionGameData::Settings& group : config.groupSettings) {
        for (const std::string& key : group.dataVariables) {
            EXPECT_NE(root->Variables().Find(key), nullptr) << group.fileId << " names " << key;
            const auto [at, added] = groupOf.emplace(key, group.fileId);
            EXPECT_TRUE(added) << key << " is in " << at->second << " and " << group.fileId;
        }
    }
    for (std::string_view key : root->Variables().Keys()) {
        if (key.starts_with(kPlayerData)) {
            EXPECT_TRUE(groupOf.contains(key)) << key << " is in no save group";
        }
    }
}

} // namespace
