#pragma once

#include "framework/storage/Condition_Migration.hpp"
#include "framework/storage/KestrionGameConfig_Storage.hpp"
#include "framework/systems/ISubsystemCreatorGeneric.hpp"
#include "framework/systems/KestrionSystem_ConfigurableFwd.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class IPreferenceStore;
}

class KestrionSystemsRegistry;
class PersistedVariables;
class SaveEvents;
class SaveHold;
class StringVariable;

extern template class KestrionSystem_Configurable<KestrionGameConfig_Storage>;

// Keeps every persisted variable in the protected preference store: one entry per
// variable, named by its key and holding its serializer text. At start-up it loads the
// saved texts (or leaves the defaults on a first run), migrates what an older app version
// left in the plain store, and from then on saves its groups on their events and, for
// groups that ask, in the frame after a change: every group saved at the end of a frame
// goes to disk in one transaction, written in the background. Groups held during a move
// wait while the move hold lasts, so a move is saved whole or not at all.
//
// Old save files of the earliest app version were sealed with a built-in key; nothing
// here reads them, so no such key exists in this program.
class StorageSystem : public KestrionSystem_Configurable<KestrionGameConfig_Storage>,
                      public ISubsystemCreatorGeneric {
public:
    static constexpr std::string_view kSystemName = "StorageSystem";
    // Written at the end of every start-up: from then on every start loads.
    static constexpr std::string_view kUsePlayerPrefsKey = "usePlayerPrefs";

    // Everything lives for the whole run. The variables must all be added before the
    // system is made: the save groups are built from the configuration at once, so that
    // save events raised before start-up are kept for it.
    struct Wiring {
        platform::IPreferenceStore& store;
        // The plain store an older app version kept its values in; migrated entries are
        // deleted from it.
        platform::IPreferenceStore& legacyStore;
        const PersistedVariables& variables;
        const SaveEvents& saveEvents;
        // The build identifier served on the bus; none gives "".
        const StringVariable* commitHash = nullptr;
        // Held while a move is played; none holds nothing.
        const SaveHold* moveHold = nullptr;
    };

    explicit StorageSystem(Wiring wiring, std::string name = std::string(kSystemName));

    // Makes the system under its name when the start-up sequence lists it.
    static void Register(KestrionSystemsRegistry& registry, Wiring wiring);

    std::string configName() const override { return "GameConfig_Storage"; }
    void Initialize() override;
    std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> CreateSubsystem() override;

    // Some group found saved data, or legacy data was migrated in this start-up.
    bool loaded() const { return _anyGroupLoaded || _migrated; }
    bool migrated() const { return _migrated; }
    std::string GetBuildCommitHash() const;

    platform::IPreferenceStore& Store() const { return _wiring.store; }
    bool MoveHeld() const;
    // Writes every group due a save that nothing holds into the store; true when one was.
    bool WriteDueGroups();
    const Condition_Migration& PrefsMigrationCondition() const { return _prefsMigrationCondition; }

protected:
    KestrionGameConfig_Storage ReadConfig(const platform::Json& json) override;

private:
    // The end of every frame: the groups due a save, in one flush in the background.
    void SaveDueGroups();
    template <class Action>
    void EachGroup(Action action);

    Wiring _wiring;
    Condition_Migration _prefsMigrationCondition;
    bool _anyGroupLoaded = false;
    bool _migrated = false;
};
