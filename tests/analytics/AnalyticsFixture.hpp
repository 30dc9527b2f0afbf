#pragma once

#include "analytics/FirebaseAnalyticsSubsystem.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/logging/Log.hpp"
#include "platform/AnalyticsService.hpp"
#include "platform/CrashReportingService.hpp"
#include "platform/PlatformContext.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"

#include <algorithm>
#include <any>
#include <deque>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace analyticstest {

using Bus = Kestrion::Packages::Subsystem::Facade;

// A receiver of one command group that hands every call to a function.
class FakeSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    using Handler = std::function<std::any(const Kestrion::Packages::Subsystem::Command&, const std::any&)>;

    FakeSubsystem(std::type_index group, Handler handler) : _group(group), _handler(std::move(handler)) {}

    void AddSupportedCommandGroups() override { Commands.push_back(_group); }
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command& command,
                            const std::any& parameters) override {
        return _handler(command, parameters);
    }

private:
    std::type_index _group;
    Handler _handler;
};

// A headless engine with a dispatcher, a fresh bus and the hosted-analytics receiver on
// in-memory services; game log lines are captured at every level.
class AnalyticsFixture : public testsupport::EngineFixture {
protected:
    // The platform hooks of the run (the clock a test sets).
    platform::PlatformContext platformContext;

    AnalyticsFixture() {
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        Step(); // the first frame measures no time
        Bus::CreateInstance();
        bus().AddSystem<Kestrion::Tallyworks::Analytics::FirebaseAnalyticsSubsystem>(analytics, crash);
        _previousLevel = Log::LogLevel();
        Log::SetLogLevel(0);
    }
    ~AnalyticsFixture() override {
        Log::SetLogLevel(_previousLevel);
        bus().ResetInstance();
        Bus::RemoveInstance();
    }

    static Bus& bus() { return *Bus::Instance(); }

    // A receiver of the group that answers every command with `answer` and keeps what it got.
    template <class Group>
    std::vector<std::pair<std::string, std::any>>& Record(std::any answer = {}) {
        auto& calls = _recorded.emplace_back();
        bus().AddSystem<FakeSubsystem>(typeid(Group),
                                       [&calls, answer](const auto& command, const std::any& payload) {
                                           calls.emplace_back(command.ToString(), payload);
                                           return answer;
                                       });
        return calls;
    }

    // A receiver of CustomAnalyticsCommands that fails every call, as a broken vendor would.
    void AddThrowingReceiver();

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics.Events()) {
            names.push_back(event.name);
        }
        return names;
    }
    const platform::AnalyticsEvent* FindEvent(const std::string& name) const {
        const auto& events = analytics.Events();
        const auto found = std::ranges::find(events, name, &platform::AnalyticsEvent::name);
        return found == events.end() ? nullptr : &*found;
    }
    bool Logged(const std::string& text) {
        for (const LoggedLine& line : log.TakeLines()) {
            if (line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    platform::LocalAnalyticsService analytics;
    platform::LocalCrashReportingService crash;
    LogCapture log;

private:
    std::deque<std::vector<std::pair<std::string, std::any>>> _recorded; // stable addresses
    int _previousLevel = 1;
};

inline void AnalyticsFixture::AddThrowingReceiver() {
    bus().AddSystem<FakeSubsystem>(typeid(Kestrion::Packages::Subsystem::Analytics::CustomAnalyticsCommands),
                                   [](const auto& command, const std::any&) -> std::any {
                                       throw Kestrion::Packages::Subsystem::CommandNotSupported(command);
                                   });
}

// The parameters of an event as (name, value) pairs, for comparing whole lists.
inline std::vector<std::pair<std::string, platform::AnalyticsValue>>
Pairs(const platform::AnalyticsEvent& event) {
    std::vector<std::pair<std::string, platform::AnalyticsValue>> pairs;
    for (const auto& parameter : event.parameters) {
        pairs.emplace_back(parameter.name, parameter.value);
    }
    return pairs;
}

} // namespace analyticstest
