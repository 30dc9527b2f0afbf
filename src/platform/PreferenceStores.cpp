#include "platform/PreferenceStores.hpp"

#include "platform/DataFolder.hpp"
#include "platform/Settings.hpp"

#include <utility>

namespace platform {

PreferenceStores PreferenceStores::Open(const DataFolder& folder, const Settings& settings,
                                        PostToMain postToMain) {
    PreferenceStores stores;
    stores.database = PreferenceDatabase::Open(folder.File(kDatabaseFile), std::move(postToMain));
    stores.plain = std::make_unique<PlainPreferenceStore>(*stores.database);
    const ResolvedProtectedStoreKey key = ResolveProtectedStoreKey(folder.File(kKeyFile), settings);
    stores.protectedStore = std::make_unique<ProtectedPreferenceStore>(*stores.database, key.key);
    return stores;
}

} // namespace platform
