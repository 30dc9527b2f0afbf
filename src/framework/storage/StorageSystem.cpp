/*
 * Builds save groups from the configuration and drives them through start-up and the frames after
 * it. The constructor reads the configuration, Initialize loads and migrates the groups and then
 * reports ready, and an end-of-frame hook writes the groups that are due. The groups live inside
 * the configuration record, so without a record every pass over them does nothing.
 */
#include "framework/storage/StorageSystem.hpp"

#include "engine/Engine.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/storage/SaveEvents.hpp"
#include "framework/storage/SaveHold.hpp"
#include "framework/storage/StorageSubsystem.hpp"
#include "framework/systems/KestrionSystem_Configurable.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/PreferenceStore.hpp"

#include <utility>

template class KestrionSystem_Configurable<KestrionGameConfig_Storage>;

StorageSystem::StorageSystem(Wiring wiring, std::string name)
    : KestrionSystem_Configurable(std::move(name)), _wiring(wiring),
      _prefsMigrationCondition(wiring.legacyStore) {
    // Builds the groups now. ReadConfig uses _wiring, which is set by this point, and the call
    // reaches this class's override because its constructor body is already running. If the read
    // fails, the next config() call tries again.
    config();
}

void StorageSystem::Register(KestrionSystemsRegistry& registry, Wiring wiring) {
    // The lambda copies the wiring, but its references still point at the caller's objects, which
    // must be alive when the system is made.
    registry.RegisterSystem(std::string(kSystemName), [wiring](const std::string& name) {
        return std::make_unique<StorageSystem>(wiring, name);
    });
}

// An exception from the conversion is caught by ReadConfigResource and leaves the configuration
// null.
KestrionGameConfig_Storage StorageSystem::ReadConfig(const platform::Json& json) {
    KestrionGameConfig_Storage read = json.get<KestrionGameConfig_Storage>();
    for (const KestrionGameData::Settings& settings : read.groupSettings) {
        std::vector<PersistedVariable> variables;
        for (const std::string& key : settings.dataVariables) {
            // An unknown key is logged and skipped, and the group is still built: three listed
            // keys with one unknown give a group of two variables.
            if (const PersistedVariable* variable = _wiring.variables.Find(key)) {
                variables.push_back(*variable);
            } else {
                StorageLogger::Warn(settings.fileId + " lists " + key + ", which no variable has",
                                    {"StorageSystem"});
            }
        }
        std::vector<SimpleEvent*> events;
        for (const std::string& name : settings.saveEvents) {
            if (SimpleEvent* saveEvent = _wiring.saveEvents.Find(name)) {
                events.push_back(saveEvent);
            } else {
                StorageLogger::Warn(settings.fileId + " saves on " + name + ", which is no save event",
                                    {"StorageSystem"});
            }
        }
        // Each group is held by pointer, so its address stays the same when the record is moved
        // into config().
        read.gameData.push_back(std::make_unique<KestrionGameData>(
            *this, settings.fileId, std::move(variables), std::move(events), settings.saveOnChange,
            settings.heldDuringMove));
    }
    return read;
}

void StorageSystem::Initialize() {
    _anyGroupLoaded = false;
    _migrated = false;
    KestrionSystem_Configurable::Initialize();
    KestrionGameConfig_Storage* settings = config();
    if (settings == nullptr) {
        StorageLogger::Error("no " + configName() + ": nothing is loaded or saved", {"StorageSystem"});
    }
    if (engine::Engine* running = engine::Engine::Current()) {
        const engine::Callback<void()> check = engine::Bind<&StorageSystem::SaveDueGroups>(this);
        // Removing before adding keeps a single hook when Initialize runs again after a reset.
        running->Hooks(engine::FramePhase::EndOfFrame).Remove(check);
        running->Hooks(engine::FramePhase::EndOfFrame).Add(check);
    } else {
        StorageLogger::Warn("no running engine: groups save on their events only", {"StorageSystem"});
    }
    if (settings != nullptr && settings->usePlayerPrefs) {
        // Load stands left of the || so that it runs for each group; the other way round, the
        // first success would skip the remaining loads.
        EachGroup([this](KestrionGameData& group) { _anyGroupLoaded = group.Load() || _anyGroupLoaded; });
    }
    if (_prefsMigrationCondition.IsValid()) {
        EachGroup([](KestrionGameData& group) { group.MigratePlayerPrefs(); });
        _migrated = true;
    }
    // Listeners run inside this call, so loading and migration must come before it: loaded() and
    // migrated() already give their final answers here.
    MarkInitialized();
    if (_migrated) {
        EachGroup([](KestrionGameData& group) { group.ForceSave(); });
        // Only once the migrated values are on disk: a crash in between migrates again.
        _wiring.legacyStore.Flush();
    }
    _wiring.store.SetString(kUsePlayerPrefsKey, "true");
    _wiring.store.Flush();
}

template <class Action>
void StorageSystem::EachGroup(Action action) {
    if (KestrionGameConfig_Storage* settings = config()) {
        for (const std::unique_ptr<KestrionGameData>& group : settings->gameData) {
            action(*group);
        }
    }
}

bool StorageSystem::WriteDueGroups() {
    bool wrote = false;
    // WriteIfDue comes first for the same reason as Load above: a group that wrote must not keep
    // later ones from being asked.
    EachGroup([&wrote](KestrionGameData& group) { wrote = group.WriteIfDue() || wrote; });
    return wrote;
}

void StorageSystem::SaveDueGroups() {
    // A frame in which no group wrote starts no flush.
    if (WriteDueGroups()) {
        _wiring.store.FlushInBackground();
    }
}

bool StorageSystem::MoveHeld() const {
    return _wiring.moveHold != nullptr && _wiring.moveHold->Held();
}

std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> StorageSystem::CreateSubsystem() {
    return std::make_unique<StorageSubsystem>(*this);
}

std::string StorageSystem::GetBuildCommitHash() const {
    return _wiring.commitHash != nullptr ? _wiring.commitHash->Value() : std::string();
}
