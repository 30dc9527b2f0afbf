/*
 * Times one storage group's save of 150 changed variables into a protected preference store.
 * RealisticVariables builds and owns the variables and hands out plain pointers to them, which the
 * StorageSystem's catalogue and the group's list work from. The two benchmarks differ just in the
 * folder they pass down, and that folder decides what the sync costs. SaveEveryVariableIn opens
 * the database there, and SaveEveryVariable runs the loop on it.
 */
#include "board/data/BoardDataVariable.hpp"
#include "framework/storage/KestrionGameData.hpp"
#include "framework/storage/PersistedVariables.hpp"
#include "framework/storage/SaveEvents.hpp"
#include "framework/storage/StorageSystem.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/PreferenceStores.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kestrion::Tallyworks::ScriptableObjects::BoardDataVariable;
using Kestrion::Tallyworks::ScriptableObjects::BoardStatus;

// About what the whole game persists: counters, scores, texts, lists, dates, flags and
// a saved 5 x 7 board, 150 variables in all, every one changed since the last save.
class RealisticVariables {
public:
    RealisticVariables() {
        for (int i = 0; i < 100; ++i) {
            Keep(std::make_unique<IntVariable>("PlayerData_Counter" + std::to_string(i), i * 37));
        }
        for (int i = 0; i < 20; ++i) {
            // The base is above the 64-bit range (about 1.8e19), so each score has to be stored as
            // a real big integer. The multiplier makes all twenty differ.
            Keep(std::make_unique<BigIntegerVariable>("PlayerData_Score" + std::to_string(i),
                                                      *platform::ParseBigInteger("98765432109876543210") *
                                                          (i + 1)));
        }
        for (int i = 0; i < 10; ++i) {
            Keep(std::make_unique<StringVariable>("PlayerData_Text" + std::to_string(i),
                                                  "player name " + std::to_string(i)));
            Keep(std::make_unique<IntArrayVariable>("PlayerData_List" + std::to_string(i),
                                                    std::vector<int>{1, 2, 4, 8, 16, 32, 64, 128, 256, 512}));
        }
        for (int i = 0; i < 5; ++i) {
            Keep(std::make_unique<DateTimeVariable>("PlayerData_Date" + std::to_string(i),
                                                    platform::DateTime(2024, 3, 5, 7, 8, 9)));
        }
        for (int i = 0; i < 4; ++i) {
            Keep(std::make_unique<BoolVariable>("PlayerData_Flag" + std::to_string(i), i % 2 == 0));
        }
        // Seven rows of five columns, indexed row first. The first member runs from 1 to 17 and
        // then starts again: row 3, column 1 gives 1 + 16 % 17 = 17, and row 3, column 2 gives 1 +
        // 17 % 17 = 1.
        BoardStatus board{BoardStatus::ZeroGrid(7, 5)};
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                (*board.Data)[row][column] = {1 + (row * 5 + column) % 17, row, column, row == column};
            }
        }
        Keep(std::make_unique<BoardDataVariable>("PlayerData_BoardData", board));
    }

    template <class V>
    void Keep(std::unique_ptr<V> variable) {
        variable->OnEnable();
        catalogue.Add(*variable);
        // The three pointers are all the same object, seen through the types that
        // PersistedVariable asks for. They must be taken before the move below empties `variable`;
        // the object itself stays where it is, so they remain valid while `owned` holds it.
        list.push_back(PersistedVariable{variable.get(), variable.get(), variable.get()});
        owned.push_back(std::move(variable));
    }

    // Const because it changes the variables behind the pointers, not the list.
    void MarkAllChanged() const {
        for (const PersistedVariable& variable : list) {
            variable.serialized->SetIsDirty(true);
        }
    }

    PersistedVariables catalogue;
    std::vector<PersistedVariable> list;
    std::vector<std::unique_ptr<ISerialized>> owned;
};

void SaveEveryVariable(benchmark::State& state, platform::IPreferenceStore& store,
                       platform::IPreferenceStore& legacy) {
    // The variables and events are declared first, so they outlive the storage and the group built
    // on them. This setup stays outside the timed loop.
    RealisticVariables variables;
    SaveEvents events;
    StorageSystem storage({store, legacy, variables.catalogue, events});
    storage.Initialize();
    KestrionGameData group(storage, "all", variables.list, {}, false);
    for (auto _ : state) {
        // Inside the loop on purpose, so that each pass saves the full set; the marking is
        // therefore part of the measured time.
        variables.MarkAllChanged();
        group.Save();
    }
    state.counters["variables"] = static_cast<double>(variables.list.size());
}

// The whole save as the game does it: every value sealed and one durable commit to the
// preferences database in `folder`.
void SaveEveryVariableIn(benchmark::State& state, const std::filesystem::path& root) {
    const std::filesystem::path folder = root / "tallyworks-storage-bench";
    // Clears what an interrupted run may have left, so the database starts empty and the freshly
    // generated key meets no values sealed under another one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the stores and then the database before the folder is removed
        // below.
        const std::unique_ptr<platform::PreferenceDatabase> database =
            platform::PreferenceDatabase::Open(folder / "preferences.db");
        platform::PlainPreferenceStore legacy(*database);
        platform::ProtectedPreferenceStore store(*database, platform::ProtectedStoreKey::Generate());
        SaveEveryVariable(state, store, legacy);
    }
    std::filesystem::remove_all(folder);
}

// On the system's temporary folder: the disk's sync below the commit counts.
void BM_SaveEveryVariableToTheProtectedStore(benchmark::State& state) {
    SaveEveryVariableIn(state, std::filesystem::temp_directory_path());
}
BENCHMARK(BM_SaveEveryVariableToTheProtectedStore)->Unit(benchmark::kMicrosecond);

// On memory-backed files, where the sync costs nothing: the game's own work and SQLite's.
void BM_SaveEveryVariableToTheProtectedStoreWithoutDisk(benchmark::State& state) {
    const std::filesystem::path shm = "/dev/shm";
    if (!std::filesystem::is_directory(shm)) {
        state.SkipWithError("no /dev/shm");
        // SkipWithError marks the benchmark but does not leave the function, so the return is
        // needed.
        return;
    }
    SaveEveryVariableIn(state, shm);
}
BENCHMARK(BM_SaveEveryVariableToTheProtectedStoreWithoutDisk)->Unit(benchmark::kMicrosecond);

} // namespace
