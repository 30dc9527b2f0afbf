#include "framework/storage/StorageSystem.hpp"

#include "framework/logging/LogChannel.hpp"
#include "framework/storage/SaveEvents.hpp"
#include "framework/storage/StorageSubsystem.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/PreferenceStore.hpp"

#include <utility>

StorageSystem::StorageSystem(Wiring wiring, std::string name)
    : KestrionSystem_Configurable(std::move(name)), _wiring(wiring),
      _prefsMigrationCondition(wiring.legacyStore) {
    config();
}

void StorageSystem::Register(KestrionSystemsRegistry& registry, Wiring wiring) {
    registry.RegisterSystem(std::string(kSystemName), [wiring](const std::string& name) {
        return std::make_unique<StorageSystem>(wiring, name);
    });
}

KestrionGameConfig_Storage StorageSystem::ReadConfig(const platform::Json& json) {
    KestrionGameConfig_Storage read = json.get<KestrionGameConfig_Storage>();
    for (const KestrionGameData::Settings& settings : read.groupSettings) {
        std::vector<PersistedVariable> variables;
        for (const std::string& key : settings.dataVariables) {
            if (const PersistedVariable* variable = _wiring.variables.Find(key)) {
                variables.push_back(*variable);
            } else {
                StorageLogger::Warn("[StorageSystem] - " + settings.fileId + " lists " + key +
                                    ", which no variable has");
            }
        }
        std::vector<SimpleEvent*> events;
        for (const std::string& name : settings.saveEvents) {
            if (SimpleEvent* saveEvent = _wiring.saveEvents.Find(name)) {
                events.push_back(saveEvent);
            } else {
                StorageLogger::Warn("[StorageSystem] - " + settings.fileId + " saves on " + name +
                                    ", which is no save event");
            }
        }
        read.gameData.push_back(std::make_unique<KestrionGameData>(
            *this, settings.fileId, std::move(variables), std::move(events), settings.saveOnChange));
    }
    return read;
}

void StorageSystem::Initialize() {
    _anyGroupLoaded = false;
    _migrated = false;
    KestrionSystem_Configurable::Initialize();
    KestrionGameConfig_Storage* settings = config();
    if (settings == nullptr) {
        StorageLogger::Error("[StorageSystem] - no " + configName() + ": nothing is loaded or saved");
    }
    const auto eachGroup = [settings](auto action) {
        if (settings != nullptr) {
            for (const std::unique_ptr<KestrionGameData>& group : settings->gameData) {
                action(*group);
            }
        }
    };
    eachGroup([](KestrionGameData& group) { group.Initialize(); });
    if (settings != nullptr && settings->usePlayerPrefs) {
        eachGroup([this](KestrionGameData& group) { _anyGroupLoaded = group.Load() || _anyGroupLoaded; });
    }
    if (_prefsMigrationCondition.IsValid()) {
        eachGroup([](KestrionGameData& group) { group.MigratePlayerPrefs(); });
        _migrated = true;
    }
    MarkInitialized();
    if (_migrated) {
        eachGroup([](KestrionGameData& group) { group.ForceSave(); });
        // Only once the migrated values are on disk: a crash in between migrates again.
        _wiring.legacyStore.Flush();
    }
    _wiring.store.SetString(kUsePlayerPrefsKey, "true");
    _wiring.store.Flush();
}

std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> StorageSystem::CreateSubsystem() {
    return std::make_unique<StorageSubsystem>(*this);
}

std::string StorageSystem::GetBuildCommitHash() const {
    return _wiring.commitHash != nullptr ? _wiring.commitHash->Value() : std::string();
}
