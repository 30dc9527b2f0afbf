#pragma once

#include "devtools/CheatMenuNextValuesVariable.hpp"
#include "engine/SceneObject.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UIStatePopup.hpp"

class PersistedVariables;
class UISystem;

namespace platform {
class Settings;
}

namespace app {

// The developer tools' state. The tools hand cheats to whoever opens them (the balance,
// the level, the partner status, the board), so they exist only where the developer
// setting is on: off, no scene carries the hidden button that opens them.
class DeveloperToolsAssets {
public:
    // settings.json's member, or TALLYWORKS_DEVELOPER_TOOLS in the environment.
    static constexpr const char* kSettingKey = "developer_tools";

    explicit DeveloperToolsAssets(const platform::Settings& settings);

    void Register(PersistedVariables& variables);
    void Configure(UISystem& ui);

    const bool enabled;
    UIStatePopup debugMenu{"DebugMenu", nullptr};
    UIStatePopup performancePanel{"DebugPerformance", nullptr};
    // Reward buttons and the daily gifts take an ad as watched, 0.5 s after the press.
    BoolVariable fakeRewardedAds{"PlayerData_FakeRewardedAds", false};
    // Values the board editor queued for the next blocks.
    Kestrion::Tallyworks::CheatBoard::CheatMenuNextValuesVariable nextValues{
        "PlayerData_CheatMenuNextValues"};
    // The partner status the debug menu switches.
    BoolVariable zentrixUser{"DebugZentrixUser", false};
    // The board editor's cell templates, made with the editor.
    engine::Prefab editorCell;
    engine::Prefab editorNextCell;
};

} // namespace app
