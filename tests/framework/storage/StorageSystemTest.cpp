/*
 * Drives a StorageSystem through whole runs of the game over in-memory stores: write a variable,
 * raise a save event or step a frame, then look at what a reopened store holds. Restart ends the
 * run and keeps just the flushed entries, so the next StartStorage shows what really persisted.
 * The groups come from a JSON file, and a test that needs other groups writes that file before it
 * makes the storage. The later tests cover the hold that keeps a move's groups off the disk until
 * it ends, the lifecycle relay and the bus adapter.
 */
#include "framework/storage/StorageSystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/storage/Condition_IsFirstGame.hpp"
#include "framework/storage/ReactiveVariableMigrator_PlayerPrefs.hpp"
#include "framework/storage/StorageFixture.hpp"
#include "framework/storage/StorageLifecycleRelay.hpp"
#include "framework/storage/StorageSubsystem.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/DateTime.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using ::testing::Optional;

// Holds two integers and a date, registered before there is any storage, with one group that lists
// all three keys.
class StorageSystemTest : public StorageFixture {
protected:
    StorageSystemTest() {
        for (auto* variable : {&score, &best}) {
            variables.Add(*variable);
            variable->OnEnable();
        }
        variables.Add(lastClaim);
        lastClaim.OnEnable();
        // The group does not save on change, so a changed score reaches the store only through a
        // save event unless a test writes another config.
        WriteGroup(R"("PlayerData_Score", "PlayerData_Best", "PlayerData_LastClaim")", false);
    }
    // A quit saves through this fixture's storage and variables, so it comes while they live.
    ~StorageSystemTest() override { engine.Shutdown(); }

    // What the next start of the game sees: the stores as last flushed, every variable
    // back at its default.
    void Restart() {
        // The old storage goes first, which ends the run. The assignment then replaces the
        // contents of the same store object, dropping what was never flushed, and MakeStorage
        // wires the next storage to that object again.
        storage.reset();
        store = store.Reopened();
        for (auto* variable : {&score, &best}) {
            variable->OnEnable();
        }
        lastClaim.OnEnable();
    }

    IntVariable score{"PlayerData_Score", 0};
    IntVariable best{"PlayerData_Best", 0};
    DateTimeVariable lastClaim{"PlayerData_LastClaim", platform::DateTime(2020, 1, 1)};
};

TEST_F(StorageSystemTest, FirstRunKeepsDefaultsWritesTheMarkerAndTheNextRunLoads) {
    Condition_IsFirstGame firstGame;
    // The second argument inverts the answer, so with a storage system set the two conditions
    // disagree.
    Condition_IsFirstGame notFirstGame(nullptr, true);
    EXPECT_FALSE(firstGame.IsValid()) << "no storage system, no answer";

    StartStorage();
    firstGame.SetStorageSystem(storage.get());
    notFirstGame.SetStorageSystem(storage.get());
    EXPECT_TRUE(storage->Initialized());
    // The store started empty, so there was nothing to load, and that is what makes this a first
    // game.
    EXPECT_FALSE(storage->loaded());
    EXPECT_TRUE(firstGame.IsValid());
    EXPECT_FALSE(notFirstGame.IsValid());
    EXPECT_THAT(store.Reopened().GetString("usePlayerPrefs"), Optional(std::string("true")))
        << "written and flushed even though nothing was loaded";

    // Only score is written in this run, so the pause saves it alone. Best gets no entry, which
    // the last check of the test relies on.
    score.SetValue(120);
    saveEvents.ApplicationPause().Invoke();

    Restart();
    StartStorage();
    EXPECT_TRUE(storage->loaded());
    // The conditions were given a pointer to the storage that Restart destroyed, so they need the
    // new one before they are asked again.
    firstGame.SetStorageSystem(storage.get());
    notFirstGame.SetStorageSystem(storage.get());
    EXPECT_FALSE(firstGame.IsValid());
    EXPECT_TRUE(notFirstGame.IsValid());
    EXPECT_EQ(score.Value(), 120);
    EXPECT_FALSE(score.isDirty()) << "a loaded value is not written back";
    EXPECT_EQ(best.Value(), 0) << "no entry: the default stays";
}

TEST_F(StorageSystemTest, AStoredDateThatDoesNotReadKeepsItsDefaultAndTheRestLoads) {
    // The marker makes this a later run, so the start loads entries instead of treating the store
    // as new.
    store.SetString("usePlayerPrefs", "true");
    store.SetString("PlayerData_Score", "7");
    // No order of day and month makes a date of 31/31, and there is no hour 99.
    store.SetString("PlayerData_LastClaim", "31/31/2020 99:00:00");
    store.SetString("PlayerData_Best", "9");

    StartStorage();

    EXPECT_TRUE(storage->Initialized());
    EXPECT_EQ(lastClaim.Value(), platform::DateTime(2020, 1, 1));
    EXPECT_EQ(score.Value(), 7);
    EXPECT_EQ(best.Value(), 9);

    saveEvents.ApplicationPause().Invoke();
    EXPECT_THAT(store.GetString("PlayerData_LastClaim"), Optional(std::string("31/31/2020 99:00:00")))
        << "the unread entry is not replaced until the variable is written";
}

TEST_F(StorageSystemTest, ALegacyInstallMigratesOnceAndIsNotAFirstGame) {
    ReactiveVariableMigrator_PlayerPrefs migrator(legacy);
    // The second argument is the key in the legacy store, which differs from the variable's own:
    // Coins "250" ends up as PlayerData_Score "250".
    score.SetMigration(&migrator, "Coins");
    best.SetMigration(&migrator, "BestScore");
    lastClaim.SetMigration(&migrator, "LastClaim");
    legacy.SetString("Coins", "250");
    legacy.SetString("LastClaim", "not a date");
    legacy.SetString("Unrelated", "x");

    StartStorage();

    Condition_IsFirstGame firstGame(storage.get());
    EXPECT_TRUE(storage->migrated());
    EXPECT_FALSE(firstGame.IsValid()) << "nothing was loaded, but a migration is no first game";
    EXPECT_EQ(score.Value(), 250);
    EXPECT_EQ(best.Value(), 0) << "no legacy entry";
    EXPECT_EQ(lastClaim.Value(), platform::DateTime(2020, 1, 1)) << "an unreadable date is no made-up date";

    // No save event was raised, so what the reopened stores show was written and flushed by the
    // migration itself. Unlike the save on pause, it also writes variables that still have their
    // default, hence the "0" for best.
    const platform::test::InMemoryPreferenceStore onDisk = store.Reopened();
    EXPECT_THAT(onDisk.GetString("PlayerData_Score"), Optional(std::string("250")));
    EXPECT_THAT(onDisk.GetString("PlayerData_Best"), Optional(std::string("0"))) << "every variable is saved";
    const platform::test::InMemoryPreferenceStore legacyOnDisk = legacy.Reopened();
    EXPECT_FALSE(legacyOnDisk.HasKey("Coins"));
    EXPECT_FALSE(legacyOnDisk.HasKey("LastClaim")) << "it would fail again at every start";
    EXPECT_TRUE(legacyOnDisk.HasKey("Unrelated"));

    // Restart reopens the new store only. The legacy store carries on as the same object, from
    // which the first start has already deleted the migrated keys.
    Restart();
    StartStorage();
    EXPECT_FALSE(storage->migrated()) << "Coins is gone: no second migration";
    EXPECT_EQ(score.Value(), 250);
}

TEST_F(StorageSystemTest, SaveOnChangeSavesTwoWritesOfAFrameOnceWithTheLastValue) {
    WriteGroup(R"("PlayerData_Score")", true);
    StartStorage();
    int saves = 0;
    score.onSave().Add([&saves] { ++saves; });

    score.SetValue(1);
    score.SetValue(2);
    // Neither write is stored in its own frame. The next Step delivers the change, and the save it
    // causes takes the value of that moment, so 2 is stored, 1 never is, and onSave fires once.
    EXPECT_FALSE(store.HasKey("PlayerData_Score"));
    Step();
    EXPECT_EQ(saves, 1);
    EXPECT_THAT(store.Reopened().GetString("PlayerData_Score"), Optional(std::string("2")));
    Step();
    Step();
    EXPECT_EQ(saves, 1) << "nothing changed since";
}

TEST_F(StorageSystemTest, ASaveEventBeforeStorageIsReadyWritesOnTheFirstFrameAfterStartUp) {
    // With the marker present Initialize loads, but there is no score entry, so the 5 written
    // beforehand is not replaced.
    store.SetString("usePlayerPrefs", "true");
    MakeStorage();
    score.SetValue(5);
    // This early save is kept waiting, not dropped: the two frames below write nothing, and no
    // second event is raised later.
    saveEvents.ApplicationPause().Invoke();
    Step();
    Step();
    EXPECT_FALSE(store.HasKey("PlayerData_Score")) << "storage is not ready";

    // Initialize does not carry out the waiting save itself. The first Step after it does.
    storage->Initialize();
    EXPECT_FALSE(store.HasKey("PlayerData_Score"));
    Step();
    EXPECT_THAT(store.Reopened().GetString("PlayerData_Score"), Optional(std::string("5")));
}

TEST_F(StorageSystemTest, ACrashAfterAFlushKeepsWhatThatSaveWrote) {
    StartStorage();
    score.SetValue(40);
    // The pause flushes 40. The 41 comes after it in a group that does not save on change, so the
    // Step leaves it in memory and the restart loses it.
    saveEvents.ApplicationPause().Invoke();
    score.SetValue(41);
    Step();

    Restart();
    StartStorage();
    EXPECT_EQ(score.Value(), 40);
}

TEST_F(StorageSystemTest, WithoutUsePlayerPrefsNothingLoads) {
    // The marker and a score are both stored, so it is the false in the config alone that keeps 7
    // from being loaded.
    store.SetString("usePlayerPrefs", "true");
    store.SetString("PlayerData_Score", "7");
    WriteConfig(
        R"({"usePlayerPrefs": false, "gameData": [{"fileId": "game", "dataVariables": ["PlayerData_Score"]}]})");
    StartStorage();
    EXPECT_EQ(score.Value(), 0);
    EXPECT_FALSE(storage->loaded());
}

TEST_F(StorageSystemTest, TheLifecycleRelayTurnsPauseAndQuitIntoSaves) {
    StartStorage();
    StorageLifecycleRelay::Install(engine, saveEvents, store);
    Step();

    score.SetValue(3);
    engine.SetApplicationPaused(true);
    EXPECT_THAT(store.Reopened().GetString("PlayerData_Score"), Optional(std::string("3")));

    // Written while paused, so the resume is the first chance to save it by mistake. It stays in
    // memory until the quit.
    score.SetValue(4);
    engine.SetApplicationPaused(false);
    EXPECT_THAT(store.Reopened().GetString("PlayerData_Score"), Optional(std::string("3")))
        << "coming back saves nothing";
    // Shutdown raises the quit, and the save has to be complete when it returns. The destructors
    // call Shutdown again, so it must bear being repeated.
    engine.Shutdown();
    EXPECT_THAT(store.Reopened().GetString("PlayerData_Score"), Optional(std::string("4")));
}

// The move's groups hold its values; the last group saves as before.
constexpr const char* kMoveGroups = R"({"usePlayerPrefs": true, "gameData": [
    {"fileId": "game", "dataVariables": ["PlayerData_Score"], "saveEvents": ["ApplicationPause", "ApplicationQuit"],
     "saveOnChange": true, "heldDuringMove": true},
    {"fileId": "progress", "dataVariables": ["PlayerData_Best"], "saveEvents": ["ApplicationPause", "ApplicationQuit"],
     "saveOnChange": true, "heldDuringMove": true},
    {"fileId": "systems", "dataVariables": ["PlayerData_LastClaim"], "saveEvents": ["ApplicationPause", "ApplicationQuit"],
     "saveOnChange": true}]})";

// Three groups take part: score and best are marked heldDuringMove, lastClaim is not. All three
// save on change, so without the hold each Step would put a part of the move on disk.
TEST_F(StorageSystemTest, AMoveReachesDiskWholeInOneFlushOnceItsHoldEnds) {
    WriteConfig(kMoveGroups);
    StartStorage();
    // The hold lasts as long as this lease, until End is called on it. Changes to score and best
    // are gathered meanwhile.
    SaveHold::Lease move = moveHold.Hold();
    score.SetValue(10);
    Step();
    lastClaim.SetValue(platform::DateTime(2021, 1, 1));
    best.SetValue(10);
    Step();
    // Both held groups list this event, yet the hold wins over it as it does over save on change.
    saveEvents.ApplicationPause().Invoke();
    Step();
    const auto onDisk = [this](const char* key) { return store.Reopened().HasKey(key); };
    EXPECT_FALSE(onDisk("PlayerData_Score"));
    EXPECT_FALSE(onDisk("PlayerData_Best")) << "half a move on disk";
    EXPECT_TRUE(onDisk("PlayerData_LastClaim")) << "a group outside the move waited for it";

    // Counted after lastClaim was saved, so the difference below belongs to the move alone.
    const int flushes = store.Flushes();
    // After End the next frame saves both waiting groups and flushes once. A stop at any moment
    // therefore leaves both values or neither, never score 10 without best 10.
    move.End();
    Step();
    EXPECT_EQ(store.Flushes(), flushes + 1) << "the move took more than one flush";
    EXPECT_THAT(store.Reopened().GetString("PlayerData_Score"), Optional(std::string("10")));
    EXPECT_THAT(store.Reopened().GetString("PlayerData_Best"), Optional(std::string("10")));
}

TEST_F(StorageSystemTest, QuittingDuringAMoveKeepsTheGameAsItWasBeforeIt) {
    WriteConfig(kMoveGroups);
    StartStorage();
    score.SetValue(1);
    // Saved on change before the hold begins, so 1 is the state the disk has to keep.
    Step();
    SaveHold::Lease move = moveHold.Hold();
    score.SetValue(2);
    lastClaim.SetValue(platform::DateTime(2021, 1, 1));
    // The quit writes the free group at once, without a Step, and passes over the held one. The 2
    // is given up on purpose: the next start finds the whole game as it was before the move.
    saveEvents.ApplicationQuit().Invoke();
    EXPECT_THAT(store.Reopened().GetString("PlayerData_Score"), Optional(std::string("1")));
    EXPECT_TRUE(store.Reopened().HasKey("PlayerData_LastClaim"));
}

// Saves are written in the background: wherever the process may stop next, the relay
// waits for them.
TEST_F(StorageSystemTest, TheLifecycleRelayWaitsForSavesOnFocusLossToo) {
    StartStorage();
    StorageLifecycleRelay::Install(engine, saveEvents, store);
    Step();
    // No variable is written in this test, so an added flush comes from the relay and not from a
    // changed value: none when focus is gained, one when it is lost.
    const int flushes = store.Flushes();
    engine.SetApplicationFocus(true);
    EXPECT_EQ(store.Flushes(), flushes);
    engine.SetApplicationFocus(false);
    EXPECT_EQ(store.Flushes(), flushes + 1);
}

TEST_F(StorageSystemTest, GroupsAreFoundByIdAndServeTheCommitHashOnTheBus) {
    StringVariable commit{"commit", "abc123"};
    commit.OnEnable();
    // Built by hand because MakeStorage passes no commit variable. The hold is left out here, so
    // that member of the wiring is default-initialized.
    storage =
        std::make_unique<StorageSystem>(StorageSystem::Wiring{store, legacy, variables, saveEvents, &commit});
    EXPECT_EQ(storage->config()->GetGameData("game", "PlayerData_Score").dataVariables().size(), 3u);
    // The whole message is compared, which EXPECT_THROW cannot do. FAIL covers the case that
    // nothing is thrown.
    try {
        storage->config()->GetGameData("missing", "PlayerData_Gold");
        FAIL() << "no such group";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Could not find a GameData object with fileId: missing -> variable name: "
                                   "PlayerData_Gold ");
    }

    using Kestrion::Packages::Subsystem::Storage::StorageCommands;
    // The adapter answers storage commands with a std::any that the caller must cast to the exact
    // type. A command of another family throws instead of giving an empty result.
    const auto adapter = storage->CreateSubsystem();
    EXPECT_EQ(std::any_cast<std::string>(adapter->ExecuteCommand(StorageCommands::GetCommitHash, {})),
              "abc123");
    using Kestrion::Packages::Subsystem::Ads::AdsCommands;
    EXPECT_THROW(adapter->ExecuteCommand(AdsCommands::GetStatus, {}),
                 Kestrion::Packages::Subsystem::CommandNotSupported);
}

TEST_F(StorageSystemTest, UnknownKeysAndEventsAreLeftOutWithAWarning) {
    WriteConfig(R"({"usePlayerPrefs": true, "gameData": [{"fileId": "game",
        "dataVariables": ["PlayerData_Score", "PlayerData_Gone"], "saveEvents": ["ApplicationPause", "Nowhere"]}]})");
    // Initialize is not needed: the unknown names are already sorted out when the config is looked
    // at.
    MakeStorage();
    // Of the two listed keys only PlayerData_Score belongs to a variable. ElementsAre then asks
    // for exactly two lines, the one about the key before the one about the event.
    EXPECT_EQ(storage->config()->gameData.front()->dataVariables().size(), 1u);
    EXPECT_THAT(
        log.TakeLines(),
        ::testing::ElementsAre(WarningLine("[STORAGE] [StorageSystem] game lists PlayerData_Gone, which no "
                                           "variable has"),
                               WarningLine("[STORAGE] [StorageSystem] game saves on Nowhere, which is no "
                                           "save event")));
}

} // namespace
