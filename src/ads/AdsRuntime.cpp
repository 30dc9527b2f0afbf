/*
 * Gives the ads code delayed calls, a clock and bus access that cope with a missing engine or bus.
 * Both Publish overloads and Send go through one helper, which looks up the current bus, runs the
 * call at once and logs a standard exception under the member's name. Nothing is queued: what is
 * sent while there is no bus is lost.
 */
#include "ads/AdsRuntime.hpp"

#include "engine/Engine.hpp"
#include "engine/Time.hpp"
#include "framework/logging/LogChannel.hpp"

#include <utility>

namespace AdsRuntime {

using Kestrion::Packages::Subsystem::Facade;

engine::DelayedCall CallLater(double seconds, std::function<void()> action, std::weak_ptr<const void> life) {
    engine::Engine* running = engine::Engine::Current();
    if (running == nullptr) {
        AdsLogger::Error("no running engine to wait on", {"AdsSystem"});
        // The empty handle means the action was dropped and will not run later.
        return {};
    }
    return running->GetScheduler().CallLater(seconds, std::move(action), engine::TimeMode::Unscaled,
                                             std::move(life));
}

double SecondsSinceStart() {
    return engine::Time::RealtimeSinceStartup();
}

namespace {

// Runs `call` on the bus, when there is one; a failure is logged and goes no further.
template <class Call>
void OnBus(const Kestrion::Packages::Subsystem::GroupMember& member, Call&& call) {
    Facade* bus = Facade::Instance();
    if (bus == nullptr) {
        return;
    }
    try {
        call(*bus);
    } catch (const std::exception& error) {
        LogFailure(member.ToString(), error);
    }
}

} // namespace

void Publish(const Kestrion::Packages::Subsystem::Event& event) {
    // Capturing by reference is fine here, because OnBus runs the lambda before it returns and
    // does not keep it.
    OnBus(event, [&event](Facade& bus) { bus.Notify(event); });
}

void Publish(const Kestrion::Packages::Subsystem::Event& event, bool value) {
    OnBus(event, [&event, value](Facade& bus) { bus.Notify(event, value); });
}

void Send(const Kestrion::Packages::Subsystem::Command& command, const std::any& parameters) {
    OnBus(command, [&command, &parameters](Facade& bus) { bus.Execute(command, parameters); });
}

void LogFailure(const std::string& what, const std::exception& error) {
    AdsLogger::Error(what + " failed: " + error.what(), {"AdsSystem"});
}

} // namespace AdsRuntime
