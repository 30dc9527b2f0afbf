#include "platform/PreferenceStores.hpp"

#include "platform/DataFolder.hpp"
#include "platform/PlatformLog.hpp"
#include "platform/Settings.hpp"

#include <utility>

namespace platform {

namespace {

// Moves the database aside with the key it was sealed under, under one stamp, so that a
// person can put the pair back together.
void MoveDatabaseAside(const std::filesystem::path& file, const std::string& stamp) {
    std::error_code error;
    if (const auto aside = PreferenceDatabase::MoveAsideFiles(file, error, stamp)) {
        Log(LogLevel::Error, "preferences: " + file.string() + " was sealed under the old key; moved to " +
                                 aside->string() + " with it");
    } else if (error) {
        Log(LogLevel::Error,
            "preferences: " + file.string() + " cannot be moved aside with its old key: " + error.message());
    }
}

} // namespace

PreferenceStores PreferenceStores::Open(const DataFolder& folder, const Settings& settings,
                                        PostToMain postToMain) {
    const std::filesystem::path databaseFile = folder.File(kDatabaseFile);
    const std::filesystem::path keyFile = folder.File(kKeyFile);
    const std::string stamp = UtcStampNow();
    ResolvedProtectedStoreKey key = ResolveProtectedStoreKey(keyFile, settings, stamp);
    if (key.source == ProtectedKeySource::NewKeyFile) {
        // Every protected row of an existing database was sealed under the key that is
        // gone; the first save would re-seal them under the new one.
        MoveDatabaseAside(databaseFile, stamp);
    }
    PreferenceStores stores;
    const auto open = [&] {
        stores.protectedStore.reset();
        stores.plain.reset();
        stores.database = PreferenceDatabase::Open(databaseFile, postToMain);
        stores.plain = std::make_unique<PlainPreferenceStore>(*stores.database);
        stores.protectedStore =
            std::make_unique<ProtectedPreferenceStore>(*stores.database, key.key, key.source);
    };
    open();
    const auto& unreadable = stores.protectedStore->UnreadableKeys();
    if (key.source == ProtectedKeySource::KeyFile && !unreadable.empty() &&
        stores.protectedStore->Count() == 0) {
        // A key of the right size that opens nothing is the wrong key (another install's,
        // an edited one): treat it as damaged, and keep it with the rows it cannot open.
        Log(LogLevel::Error, "protected store: the key file " + keyFile.string() +
                                 " opens none of the stored values; it is replaced");
        stores.protectedStore.reset();
        stores.plain.reset();
        stores.database.reset();
        std::error_code error;
        if (const auto aside = MoveAside(keyFile, error, {}, stamp)) {
            Log(LogLevel::Error, "protected store: the old key file is kept as " + aside->string());
            MoveDatabaseAside(databaseFile, stamp);
        }
        key = ResolveProtectedStoreKey(keyFile, settings, stamp);
        open();
    }
    return stores;
}

bool PreferenceStores::SavesThisRun() const {
    return !database->InMemoryOnly() && !database->SaveFailed() && !protectedStore->KeepsChangesInMemory();
}

} // namespace platform
