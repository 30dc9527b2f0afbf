#pragma once

#include "app/CurrencyAssets.hpp"
#include "app/DailyRewardsAssets.hpp"
#include "app/TutorialAssets.hpp"
#include "engine/BuildInfo.hpp"
#include "framework/serializers/ValueSerializers.hpp"
#include "platform/DataFolder.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// What earlier runs leave in a data folder, written before the game (or the binary) opens
// it, so that a test starts where its subject is rather than at the first run's screens.
namespace testsupport {

namespace detail {

inline platform::DataFolder OpenSeedFolder(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    auto folder = platform::DataFolder::Open(dataDir);
    if (!folder) {
        throw std::runtime_error("cannot open " + dataDir.string());
    }
    return std::move(*folder);
}

// Writes the entries with the storage marker, without which a run treats the stores as
// empty. A folder with no marker yet also gets what a first run of this build gives: its
// install record and the start balances. Unless the folder says when, no daily gift falls
// due while a test runs, so that the menu opens bare.
inline void Seed(const platform::DataFolder& folder,
                 const std::vector<std::pair<std::string, std::string>>& entries) {
    const auto stores =
        platform::PreferenceStores::Open(folder, platform::Settings::Load(folder.File("settings.json")));
    platform::IPreferenceStore& store = *stores.protectedStore;
    if (!store.HasKey("usePlayerPrefs")) {
        store.SetString("PlayerData_FirstInstalledVersion", engine::build::kVersion);
        store.SetString("PlayerData_Diamonds", std::to_string(app::CurrencyAssets::kDiamondsStart));
        store.SetString("PlayerData_Hammers", std::to_string(app::CurrencyAssets::kHammerStart));
        store.SetString("PlayerData_Swaps", std::to_string(app::CurrencyAssets::kSwapStart));
    }
    store.SetString("usePlayerPrefs", "true");
    if (!store.HasKey(app::DailyRewardsAssets::kNextRewardTimeKey)) {
        store.SetString(app::DailyRewardsAssets::kNextRewardTimeKey,
                        CustomSerializer_DateTime{}.Serialize(platform::DateTime::MaxValue.Date()));
    }
    for (const auto& [key, value] : entries) {
        store.SetString(key, value);
    }
    store.Flush();
}

} // namespace detail

// As a player who has finished the first game's tutorial: a run opens the main menu.
inline void SeedFinishedTutorial(const std::filesystem::path& dataDir) {
    detail::Seed(detail::OpenSeedFolder(dataDir), {{app::TutorialAssets::kNeedsToShowTutorialKey, "False"}});
}

// As accepting the privacy consent leaves it: the main menu opens bare.
inline void SeedConsentGiven(const platform::DataFolder& folder) {
    detail::Seed(folder, {{"PlayerData_GDPRVerified", "True"}});
}
inline void SeedConsentGiven(const std::filesystem::path& dataDir) {
    SeedConsentGiven(detail::OpenSeedFolder(dataDir));
}

// A player who came back: tutorial done and consent given, so a run opens the bare menu.
inline void SeedReturningPlayer(const std::filesystem::path& dataDir) {
    SeedFinishedTutorial(dataDir);
    SeedConsentGiven(dataDir);
}

} // namespace testsupport
