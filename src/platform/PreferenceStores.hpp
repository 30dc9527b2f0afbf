#pragma once

#include "platform/PlainPreferenceStore.hpp"
#include "platform/PreferenceDatabase.hpp"
#include "platform/ProtectedPreferenceStore.hpp"

#include <memory>

namespace platform {

class DataFolder;
class Settings;

// Both preference stores of an install, opened on DATA/preferences.db with the
// protected store's key resolved from the settings or DATA/protected.key. Members are
// declared so that the stores are destroyed before their database.
struct PreferenceStores {
    std::unique_ptr<PreferenceDatabase> database;
    std::unique_ptr<PlainPreferenceStore> plain;
    std::unique_ptr<ProtectedPreferenceStore> protectedStore;

    static constexpr const char* kDatabaseFile = "preferences.db";
    static constexpr const char* kKeyFile = "protected.key";

    // Never fails: damage and unusable files are handled as PreferenceDatabase and
    // ResolveProtectedStoreKey describe. The key is resolved first: when a new key takes
    // the place of a missing or damaged one, or a key file opens none of the stored
    // protected values (the wrong key: it is moved aside and replaced), the database is
    // moved aside with the old key file under one stamp, so that both can be restored
    // together and nothing sealed under the old key is ever overwritten.
    // Failed saves are reported through `postToMain`.
    static PreferenceStores Open(const DataFolder& folder, const Settings& settings,
                                 PostToMain postToMain = {});

    // False when something this run will not reach disk: the database is kept in memory,
    // a save has failed, or the protected store runs on a session key.
    bool SavesThisRun() const;

    // Both stores in one transaction; returns once it is on disk.
    void FlushAll() { database->FlushAll(); }
};

} // namespace platform
