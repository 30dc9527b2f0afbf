#pragma once

#include "engine/Context.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/bus/Subsystem.hpp"

#include <any>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace bustest {

namespace bus = Kestrion::Packages::Subsystem;
using bus::Ads::AdsCommands;

// An adapter of AdsCommands that writes "tag:Command" to a shared log per executed command
// and answers GetStatus with `answer`; anything else of the group is not supported.
class FakeAdsSubsystem : public bus::Subsystem {
public:
    FakeAdsSubsystem(std::string tag, std::vector<std::string>& log, std::any answer = {})
        : _tag(std::move(tag)), _log(log), _answer(std::move(answer)) {}

    void AddSupportedCommandGroups() override { Commands.emplace_back(typeid(AdsCommands)); }

    std::any ExecuteCommand(const bus::Command& command, const std::any& parameters) override {
        _log.push_back(_tag + ":" + command.ToString());
        if (&command == &AdsCommands::GetStatus) {
            return _answer;
        }
        if (&command == &AdsCommands::DisableAudioAds) {
            if (const auto* fail = std::any_cast<bool>(&parameters); fail != nullptr && *fail) {
                throw bus::CommandInvalidParameters(command);
            }
            return {};
        }
        throw bus::CommandNotSupported(command);
    }

private:
    std::string _tag;
    std::vector<std::string>& _log;
    std::any _answer;
};

// A fresh bus for every test, in a context of its own.
class BusTest : public ::testing::Test {
protected:
    engine::Context context;

    BusTest() {
        bus::Facade::RemoveInstance();
        bus::Facade::CreateInstance();
    }
    ~BusTest() override { bus::Facade::RemoveInstance(); }

    bus::Facade& facade() { return *bus::Facade::Instance(); }

    std::vector<std::string> log;
};

} // namespace bustest
