#pragma once

#include "engine/Engine.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/logging/LogUtils.hpp"
#include "framework/storage/PersistedVariables.hpp"
#include "framework/storage/SaveEvents.hpp"
#include "framework/storage/SaveHold.hpp"
#include "framework/storage/StorageSystem.hpp"
#include "platform/InvariantFormat.hpp"
#include "platform/PlainPreferenceStore.hpp"
#include "support/InMemoryPreferenceStore.hpp"
#include "support/LogCapture.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// The legacy plain store in memory; numbers are read from their text as the real one does.
class InMemoryPlainPreferenceStore final : public platform::IPlainPreferenceStore {
public:
    bool HasKey(std::string_view key) const override { return _store.HasKey(key); }
    std::optional<std::string> GetString(std::string_view key) const override {
        return _store.GetString(key);
    }
    void SetString(std::string_view key, std::string_view value) override { _store.SetString(key, value); }
    void DeleteKey(std::string_view key) override { _store.DeleteKey(key); }
    void DeleteAll() override { _store.DeleteAll(); }
    void Flush() override { _store.Flush(); }
    std::optional<std::int32_t> GetInt(std::string_view key) const override {
        const auto text = GetString(key);
        return text ? platform::ParseInt32(*text) : std::nullopt;
    }
    void SetInt(std::string_view key, std::int32_t value) override { SetString(key, std::to_string(value)); }
    std::optional<float> GetFloat(std::string_view key) const override {
        const auto text = GetString(key);
        return text ? platform::ParseFloat(*text) : std::nullopt;
    }
    void SetFloat(std::string_view key, float value) override {
        SetString(key, platform::FormatFloat(value));
    }

    platform::test::InMemoryPreferenceStore Reopened() const { return _store.Reopened(); }

private:
    platform::test::InMemoryPreferenceStore _store;
};

// An engine on a manual clock whose resources are a folder of the test's own, with a
// dispatcher, so variable writes notify in the next frame as in the game. One "run" of the
// game is one StorageSystem over the stores; a restart reopens the stores as flushed.
class StorageFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    StorageFixture() : engine(Options(clock, Root())) {
        std::filesystem::create_directories(Root());
        engine.ActiveScene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        LogUtils::SetChannelLogLevel("Storage", LogLevel::All);
        log.TakeLines();
    }
    ~StorageFixture() override {
        LogUtils::SetChannelLogLevel("Storage", LogLevel::None);
        engine.Shutdown();
        std::filesystem::remove_all(Root());
    }

    static std::filesystem::path Root() {
        return std::filesystem::path(::testing::TempDir()) /
               ("storage_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void WriteConfig(const std::string& text) const {
        std::ofstream(Root() / "GameConfig_Storage.json") << text;
    }

    // One group "game" of the given keys, saved on pause, on quit and, when asked, on change.
    void WriteGroup(const std::string& keys, bool saveOnChange) const {
        WriteConfig(R"({"usePlayerPrefs": true, "gameData": [{"fileId": "game", "dataVariables": [)" + keys +
                    R"(], "saveEvents": ["ApplicationPause", "ApplicationQuit"], "saveOnChange": )" +
                    (saveOnChange ? "true" : "false") + "}]}");
    }

    StorageSystem& MakeStorage() {
        storage = std::make_unique<StorageSystem>(
            StorageSystem::Wiring{store, legacy, variables, saveEvents, nullptr, &moveHold});
        return *storage;
    }
    StorageSystem& StartStorage() {
        MakeStorage().Initialize();
        return *storage;
    }
    void Step() { engine.Step(kFrame); }

    engine::ManualClock clock;
    engine::Engine engine;
    LogCapture log;
    platform::test::InMemoryPreferenceStore store;
    InMemoryPlainPreferenceStore legacy;
    PersistedVariables variables;
    SaveEvents saveEvents;
    SaveHold moveHold;
    std::unique_ptr<StorageSystem> storage;

private:
    static engine::EngineOptions Options(engine::ManualClock& manual, const std::filesystem::path& root) {
        engine::EngineOptions options;
        options.clock = &manual;
        options.seed = 1234;
        options.resourceRoot = root;
        return options;
    }
};
