#include "platform/PreferenceStores.hpp"

#include "platform/DataFolder.hpp"
#include "platform/Settings.hpp"

namespace platform {

PreferenceStores PreferenceStores::Open(const DataFolder& folder, const Settings& settings) {
    PreferenceStores stores;
    stores.database = PreferenceDatabase::Open(folder.File(kDatabaseFile));
    stores.plain = std::make_unique<PlainPreferenceStore>(*stores.database);
    const ResolvedProtectedStoreKey key = ResolveProtectedStoreKey(folder.File(kKeyFile), settings);
    stores.protectedStore = std::make_unique<ProtectedPreferenceStore>(*stores.database, key.key);
    return stores;
}

} // namespace platform
