#pragma once

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/bus/Subsystem.hpp"
#include "framework/logging/LogUtils.hpp"
#include "platform/PlatformContext.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"

#include <any>

namespace servicestest {

namespace bus = Kestrion::Packages::Subsystem;

// Answers HasInternet with whatever the test set.
class StubConnectivity : public bus::Subsystem {
public:
    explicit StubConnectivity(const bool& online) : _online(online) {}
    void AddSupportedCommandGroups() override {
        Commands.emplace_back(typeid(bus::Connectivity::ConnectivityCommands));
    }
    std::any ExecuteCommand(const bus::Command&, const std::any&) override { return _online; }

private:
    const bool& _online;
};

// A fresh bus with a connectivity answer, and every log channel open and captured, so a
// test can check that no secret reaches any line.
class ServicesFixture : public testsupport::EngineFixture {
protected:
    // The platform hooks of the run (the clock a test sets).
    platform::PlatformContext platformContext;

    ServicesFixture() {
        bus::Facade::RemoveInstance();
        bus::Facade::CreateInstance();
        OpenChannels(LogLevel::All);
    }
    ~ServicesFixture() override {
        OpenChannels(LogLevel::None);
        bus::Facade::RemoveInstance();
    }

    static void OpenChannels(LogLevel level) {
        for (const char* channel : {"Auth", "Time", "Zentrix", "Connectivity", "Core"}) {
            LogUtils::SetChannelLogLevel(channel, level);
        }
    }

    void AddConnectivity() { bus::Facade::Instance()->AddSystem<StubConnectivity>(online); }

    bool online = true;
    LogCapture log;
};

} // namespace servicestest
