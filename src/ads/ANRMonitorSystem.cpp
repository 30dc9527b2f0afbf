/*
 * Refreshes the time of the device's last event from a check service and then works out the
 * device's ad actions. `Initialize` either sends one request or, with no client or address, goes
 * straight to `Finish`. `OnReply` stores a usable time, and `Finish` runs after it whatever the
 * reply was, so a failed check does not hold up the start.
 */
#include "ads/ANRMonitorSystem.hpp"

#include "ads/ANRMonitorSubsystem.hpp"
#include "ads/AdsRuntime.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/time/TimeController.hpp"
#include "framework/utils/DateTimeExtensions.hpp"
#include "platform/InvariantFormat.hpp"
#include "platform/Json.hpp"

ANRMonitorSystem::ANRMonitorSystem(Wiring wiring, std::string name)
    : KestrionSystem(std::move(name)), _wiring(std::move(wiring)) {}

void ANRMonitorSystem::Initialize() {
    KestrionSystem::Initialize();
    if (_wiring.http == nullptr || _wiring.checkUrl.empty()) {
        Finish();
        return;
    }
    const platform::OrderedJson body = {{"project", _wiring.projectId}, {"ad_id", _wiring.advertisingId}};
    platform::HttpRequest request =
        platform::HttpRequest::PostJson(_wiring.checkUrl, platform::DumpCompact(body));
    request.timeout = kTimeout;
    request.isPrivate = true;
    // The reply is stored before `Finish` reads it back, so the rules see the new time. The
    // callback holds `this`, and the group keeps the request so that `Reset` can cancel it.
    _requests.Add(_wiring.http->Send(std::move(request), [this](const platform::HttpResponse& reply) {
        OnReply(reply);
        Finish();
    }));
}

void ANRMonitorSystem::Reset() {
    KestrionSystem::Reset();
    _requests.CancelAll();
    _actions.clear();
}

std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> ANRMonitorSystem::CreateSubsystem() {
    return std::make_unique<ANRMonitorSubsystem>(*this);
}

void ANRMonitorSystem::OnReply(const platform::HttpResponse& reply) {
    if (!reply.Succeeded()) {
        ANRLogger::Warn("the check service did not answer (status " + std::to_string(reply.statusCode) + ")",
                        {"ANRMonitorSystem"});
        return;
    }
    // The body has to be a bare whole number; white space around it, such as a closing line break,
    // is trimmed first.
    const std::optional<std::int64_t> timestamp = platform::ParseInt64(platform::TrimWhiteSpace(reply.body));
    if (!timestamp || *timestamp <= 0) {
        ANRLogger::Warn("the check service's reply holds no time", {"ANRMonitorSystem"});
        return;
    }
    if (_wiring.lastANRTimestamp != nullptr) {
        _wiring.lastANRTimestamp->SetValue(*timestamp);
    }
}

void ANRMonitorSystem::Finish() {
    if (_wiring.rules != nullptr) {
        // Without a variable the time is 0, which fails rules with a day limit and leaves the
        // others in force.
        const std::int64_t lastAnr =
            _wiring.lastANRTimestamp != nullptr ? _wiring.lastANRTimestamp->Value() : 0;
        _actions = _wiring.rules->UsableValue().ActionsFor(
            _wiring.deviceModel, lastAnr, DateTimeExtensions::ToTimestamp(TimeController::Now()));
    }
    // The actions are in place before the event goes out, so a listener that asks for them at once
    // gets the finished list.
    MarkInitialized();
    AdsRuntime::Publish(
        Kestrion::Packages::Subsystem::ANRMonitor::ANRMonitorEvents::DeviceGroupActionsInitialized);
}
