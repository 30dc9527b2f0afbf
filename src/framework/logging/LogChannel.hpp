/*
 * Gives each package a class of static log calls bound to one channel name and one level per
 * method. The direct forms go straight to LogUtils, which tests the channel's level and writes the
 * line, while the main-thread forms queue a copy and run that same test later. A single macro list
 * produces the classes and also feeds LogUtils::GetLoggers, so both stay in step. The objects
 * behind Logger hold no level themselves; levels live in the current context, keyed by channel
 * name.
 */
#pragma once

#include "framework/logging/ILogger.hpp"
#include "framework/logging/LogUtils.hpp"

#include <exception>
#include <optional>
#include <string_view>

// Shared part of the channel classes: handing a line to the main thread.
class LogChannelBase : public ILogger {
protected:
    // Copies the texts and queues the line on the logging queue; the channel test runs when the
    // main thread takes it, in a later frame.
    static void LogOnMainThread(std::string_view channel, LogLevel level, std::string_view message,
                                SubChannels subChannels);
};

// A package's log channel. `Self` names it with `static constexpr std::string_view kChannel`.
template <class Self>
class LogChannel : public LogChannelBase {
public:
    // Builds the single instance on the first call, which C++ makes safe across threads. It lives
    // until program exit, so the pointers that LogUtils::GetLoggers collects from here stay valid
    // and must not be deleted.
    static Self& Logger() {
        static Self logger;
        return logger;
    }

    // Self is still incomplete while this base class is instantiated, so kChannel may be used
    // inside method bodies but not in the declarations of this class.
    std::string_view GetChannel() const override { return Self::kChannel; }
    // Changes the level for the channel name and not for this object, so the static calls below
    // see it at once.
    void SetLogLevel(LogLevel level) override { LogUtils::SetChannelLogLevel(Self::kChannel, level); }

    // Info is 3, so the line passes when the channel was opened at All, Private, Debug or Info (0
    // to 3) and is dropped at Warn, Error or None.
    static void Info(std::string_view message, SubChannels subChannels = {}) {
        LogUtils::Log(Self::kChannel, LogLevel::Info, message, subChannels);
    }
    // The condition only decides whether the line is offered to the channel test. The caller has
    // already built the message by then, so a costly text is paid for even when the condition is
    // false.
    static void InfoIf(bool condition, std::string_view message, SubChannels subChannels = {}) {
        LogUtils::LogIf(condition, Self::kChannel, LogLevel::Info, message, subChannels);
    }
    // The texts are copied and queued even if the channel is closed, because the level is looked
    // up only when the task runs. A channel opened in between therefore still gets the line.
    static void InfoOnMainThread(std::string_view message, SubChannels subChannels = {}) {
        LogOnMainThread(Self::kChannel, LogLevel::Info, message, subChannels);
    }

    // Debug is 2, so a channel opened at Info drops it (3 <= 2 is false). Once past that test,
    // EngineLogger writes it with information severity.
    static void Debug(std::string_view message, SubChannels subChannels = {}) {
        LogUtils::Log(Self::kChannel, LogLevel::Debug, message, subChannels);
    }
    static void DebugIf(bool condition, std::string_view message, SubChannels subChannels = {}) {
        LogUtils::LogIf(condition, Self::kChannel, LogLevel::Debug, message, subChannels);
    }
    // Temporaries may be passed as message and sub-channels, since the queued task keeps strings
    // of its own.
    static void DebugOnMainThread(std::string_view message, SubChannels subChannels = {}) {
        LogOnMainThread(Self::kChannel, LogLevel::Debug, message, subChannels);
    }

    // For personal data, tokens and keys: written only while the channel is open at All or Private.
    static void Private(std::string_view message, SubChannels subChannels = {}) {
        LogUtils::Log(Self::kChannel, LogLevel::Private, message, subChannels);
    }
    // A true condition does not override the channel test, so personal data still stays out of a
    // channel opened at Debug or above.
    static void PrivateIf(bool condition, std::string_view message, SubChannels subChannels = {}) {
        LogUtils::LogIf(condition, Self::kChannel, LogLevel::Private, message, subChannels);
    }
    // The private text sits in the queue until the main thread takes it, and the level in force at
    // that moment decides whether it is written.
    static void PrivateOnMainThread(std::string_view message, SubChannels subChannels = {}) {
        LogOnMainThread(Self::kChannel, LogLevel::Private, message, subChannels);
    }

    // Warn is 4, so it still passes on a channel opened at Info (3 <= 4) but not on one opened at
    // Error (5 <= 4 is false).
    static void Warn(std::string_view message, SubChannels subChannels = {}) {
        LogUtils::Log(Self::kChannel, LogLevel::Warn, message, subChannels);
    }
    static void WarnIf(bool condition, std::string_view message, SubChannels subChannels = {}) {
        LogUtils::LogIf(condition, Self::kChannel, LogLevel::Warn, message, subChannels);
    }
    static void WarnOnMainThread(std::string_view message, SubChannels subChannels = {}) {
        LogOnMainThread(Self::kChannel, LogLevel::Warn, message, subChannels);
    }

    // Error is 5, the highest level a message method here uses. A channel set to None (6) drops
    // even these lines, and so does a channel that was never opened.
    static void Error(std::string_view message, SubChannels subChannels = {}) {
        LogUtils::Log(Self::kChannel, LogLevel::Error, message, subChannels);
    }
    static void ErrorIf(bool condition, std::string_view message, SubChannels subChannels = {}) {
        LogUtils::LogIf(condition, Self::kChannel, LogLevel::Error, message, subChannels);
    }
    static void ErrorOnMainThread(std::string_view message, SubChannels subChannels = {}) {
        LogOnMainThread(Self::kChannel, LogLevel::Error, message, subChannels);
    }

    // Goes out at level Error under the usual channel test. Leaving out the note omits its label
    // from the line, whereas passing an empty text still prints the label.
    static void Exception(const std::exception& exception,
                          std::optional<std::string_view> optionalMessage = std::nullopt,
                          SubChannels subChannels = {}) {
        LogUtils::LogException(Self::kChannel, exception, optionalMessage, subChannels);
    }
};

// Every package channel: class name, channel name.
#define TALLYWORKS_LOG_CHANNELS(CHANNEL)                                                                     \
    CHANNEL(AdsLogger, "Ads")                                                                                \
    CHANNEL(AnalyticsLogger, "Analytics")                                                                    \
    CHANNEL(AnimationLogger, "Animation")                                                                    \
    CHANNEL(ANRLogger, "ANR")                                                                                \
    CHANNEL(AppReviewLogger, "AppReview")                                                                    \
    CHANNEL(AudioLogger, "Audio")                                                                            \
    CHANNEL(AuthLogger, "Auth")                                                                              \
    CHANNEL(ConnectivityLogger, "Connectivity")                                                              \
    CHANNEL(CoreLogger, "Core")                                                                              \
    CHANNEL(EpicRacesLogger, "EpicRaces")                                                                    \
    CHANNEL(HapticLogger, "Haptic")                                                                          \
    CHANNEL(IAPLogger, "IAP")                                                                                \
    CHANNEL(InventoryLogger, "Inventory")                                                                    \
    CHANNEL(LeaderboardLogger, "Leaderboard")                                                                \
    CHANNEL(LocalizationLogger, "Localization")                                                              \
    CHANNEL(LocalNotificationsLogger, "LocalNotifications")                                                  \
    CHANNEL(NetworkingLogger, "Networking")                                                                  \
    CHANNEL(PerformanceAdjustmentLogger, "PerformanceAdjustment")                                            \
    CHANNEL(PerformanceMonitoringLogger, "PerformanceMonitoring")                                            \
    CHANNEL(RedisUserDataLogger, "RedisUserData")                                                            \
    CHANNEL(RemoteConfigLogger, "RemoteConfig")                                                              \
    CHANNEL(SafeAreaLogger, "SafeArea")                                                                      \
    CHANNEL(StorageLogger, "Storage")                                                                        \
    CHANNEL(SubsystemLogger, "Subsystem")                                                                    \
    CHANNEL(SystemsLogger, "Systems")                                                                        \
    CHANNEL(TimeLogger, "Time")                                                                              \
    CHANNEL(UILogger, "UI")                                                                                  \
    CHANNEL(ZentrixLogger, "Zentrix")

// The name given here is the exact key for the channel's level, and lookups are case-sensitive:
// opening "ads" does not open "Ads", although the printed line shows "[ADS]" either way.
#define TALLYWORKS_DECLARE_LOG_CHANNEL(ClassName, channelName)                                               \
    class ClassName final : public LogChannel<ClassName> {                                                   \
    public:                                                                                                  \
        static constexpr std::string_view kChannel = channelName;                                            \
    };
// One row in the list is enough to declare a channel class here and to have it returned by
// GetLoggers, in row order.
TALLYWORKS_LOG_CHANNELS(TALLYWORKS_DECLARE_LOG_CHANNEL)
#undef TALLYWORKS_DECLARE_LOG_CHANNEL
