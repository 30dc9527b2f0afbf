#pragma once

#include "app/CurrencyAssets.hpp"
#include "app/TutorialAssets.hpp"
#include "engine/BuildInfo.hpp"
#include "platform/DataFolder.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testsupport {

// Leaves a data folder (made when missing) as a player of this build leaves it who has
// finished the first game's tutorial: a run on it opens the main menu, as every run did
// before the tutorial existed, with the install record and the start balances a first run of
// this build leaves. For the game's own
// process or the binary, before either opens it.
inline void SeedFinishedTutorial(const std::filesystem::path& dataDir) {
    const auto folder = platform::DataFolder::Open(dataDir);
    if (!folder) {
        throw std::runtime_error("cannot open " + dataDir.string());
    }
    const auto stores = platform::PreferenceStores::Open(*folder, platform::Settings());
    // What the first run gave; a folder the test filled first keeps its own history.
    if (!stores.protectedStore->HasKey("usePlayerPrefs")) {
        stores.protectedStore->SetString("PlayerData_FirstInstalledVersion", engine::build::kVersion);
        stores.protectedStore->SetString("PlayerData_Diamonds",
                                         std::to_string(app::CurrencyAssets::kDiamondsStart));
        stores.protectedStore->SetString("PlayerData_Hammers",
                                         std::to_string(app::CurrencyAssets::kHammerStart));
        stores.protectedStore->SetString("PlayerData_Swaps", std::to_string(app::CurrencyAssets::kSwapStart));
    }
    stores.protectedStore->SetString("usePlayerPrefs", "true");
    stores.protectedStore->SetString(app::TutorialAssets::kNeedsToShowTutorialKey, "False");
    stores.protectedStore->Flush();
}

} // namespace testsupport
