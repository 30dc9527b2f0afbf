#pragma once

#include "engine/Log.hpp"
#include "engine/Scheduler.hpp"
#include "framework/bus/Facade.hpp"

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <string>

// What the ads service needs from the engine and the bus, in the form its rule "every
// refusal reaches the caller through a callback, never as an exception" needs: a failing
// bus call is logged and counts as unanswered.
namespace AdsRuntime {

// On the engine's scheduler in real time (a paused time scale must not hold an ad back),
// skipped once `life` is gone. Without a running engine nothing is scheduled (logged).
engine::DelayedCall CallLater(double seconds, std::function<void()> action, std::weak_ptr<const void> life);

double SecondsSinceStart();

void Publish(const Kestrion::Packages::Subsystem::Event& event);
void Publish(const Kestrion::Packages::Subsystem::Event& event, bool value);
// Every adapter of the command's group; none is fine.
void Send(const Kestrion::Packages::Subsystem::Command& command, const std::any& parameters);

void LogFailure(const std::string& what, const std::exception& error);

// The newest adapter's answer; `fallback` without a bus or an adapter, or when it fails.
template <class T>
T Ask(const Kestrion::Packages::Subsystem::Command& command, T fallback, const std::any& parameters = {}) {
    auto* bus = Kestrion::Packages::Subsystem::Facade::Instance();
    if (bus == nullptr) {
        return fallback;
    }
    try {
        return bus->ExecuteWithDefault<T>(command, fallback, parameters);
    } catch (const std::exception& error) {
        LogFailure(command.ToString(), error);
        return fallback;
    }
}

} // namespace AdsRuntime
