#pragma once

#include "platform/DataFolder.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"

#include <filesystem>
#include <stdexcept>

namespace testsupport {

// Leaves the data folder as accepting the privacy consent does, so that the main menu
// opens bare: the saved consent record, and the storage marker without which a run
// treats the stores as empty. Before the game opens the folder.
inline void SeedConsentGiven(const platform::DataFolder& folder) {
    const auto stores =
        platform::PreferenceStores::Open(folder, platform::Settings::Load(folder.File("settings.json")));
    stores.protectedStore->SetString("usePlayerPrefs", "true");
    stores.protectedStore->SetString("PlayerData_GDPRVerified", "True");
    stores.protectedStore->Flush();
}

inline void SeedConsentGiven(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    const auto folder = platform::DataFolder::Open(dataDir);
    if (!folder) {
        throw std::runtime_error("cannot open " + dataDir.string());
    }
    SeedConsentGiven(*folder);
}

} // namespace testsupport
