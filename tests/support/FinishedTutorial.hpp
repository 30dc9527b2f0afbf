#pragma once

#include "app/TutorialAssets.hpp"
#include "engine/BuildInfo.hpp"
#include "platform/DataFolder.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"

#include <filesystem>
#include <stdexcept>

namespace testsupport {

// Leaves a data folder (made when missing) as a player of this build leaves it who has
// finished the first game's tutorial: a run on it opens the main menu, as every run did
// before the tutorial existed, and a fresh install counts as this build's. For the game's own
// process or the binary, before either opens it.
inline void SeedFinishedTutorial(const std::filesystem::path& dataDir) {
    const auto folder = platform::DataFolder::Open(dataDir);
    if (!folder) {
        throw std::runtime_error("cannot open " + dataDir.string());
    }
    const auto stores = platform::PreferenceStores::Open(*folder, platform::Settings());
    // A folder the test filled first keeps its own install history.
    if (!stores.protectedStore->HasKey("usePlayerPrefs")) {
        stores.protectedStore->SetString("PlayerData_FirstInstalledVersion", engine::build::kVersion);
    }
    stores.protectedStore->SetString("usePlayerPrefs", "true");
    stores.protectedStore->SetString(app::TutorialAssets::kNeedsToShowTutorialKey, "False");
    stores.protectedStore->Flush();
}

} // namespace testsupport
