#pragma once

#include "engine/Component.hpp"
#include "engine/Routine.hpp"
#include "platform/DateTime.hpp"

#include <functional>

class BoolVariable;
class Condition;
class DateTimeVariable;
class IntVariable;
class SimpleEvent;
class UIStateBase;

namespace engine {
class SceneObject;
}

struct GameStartLogicSettings {
    // The main systems initializer's AllSystemsInitialized.
    std::function<bool()> allSystemsInitialized;
    UIStateBase* mainMenuState = nullptr;
    UIStateBase* dailyRewardState = nullptr;
    UIStateBase* gameState = nullptr;
    // The next-reward time of the daily rewards: the local midnight after the last claim.
    DateTimeVariable* lastRewardTimeVariable = nullptr;
    IntVariable* lastDailyBonusStreak = nullptr;
    // Holds when this is not the first game.
    Condition* isNotFirstGameCondition = nullptr;
    BoolVariable* gameInProgressVariable = nullptr;
    BoolVariable* firstGameSkipToTutorial = nullptr;
    BoolVariable* needsToShowTutorial = nullptr;
    engine::SceneObject* continueButton = nullptr;
    // The board controller's StartNewGame, which starts the tutorial while it is owed.
    std::function<void()> startNewGame;
    // The analytics bridge's CheckAndReportActiveDays.
    std::function<void()> checkAndReportActiveDays;
    SimpleEvent* mainScreenLoaded = nullptr;
    // The device's local time; the system clock when empty.
    std::function<platform::DateTime()> localNow;
};

// The main scene's start: once every system is up, a new player owed the tutorial goes
// straight into the tutorial game, everyone else to the main menu with the daily check.
class GameStartLogic : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr double kFollowUpDelay = 0.33;
    static constexpr double kSecondsPerDay = 86400.0;

    explicit GameStartLogic(GameStartLogicSettings settings);

    void CheckDailyReward();
    void UpdateButtons();

protected:
    unsigned Updates() const override { return kNoUpdates; }
    void Start() override;

private:
    engine::Routine StartGame();
    void CheckAndReportActiveDays();

    GameStartLogicSettings _settings;
};
