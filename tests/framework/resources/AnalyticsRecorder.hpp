/*
 * Records analytics events sent over the bus, so tests can compare them as plain text. The
 * recorder signs up for the custom analytics command group, turns each parameter of a received
 * event into "name=value" and appends the result to a vector owned by the test.
 */
#pragma once

#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/bus/Subsystem.hpp"

#include <any>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace resourcestest {

namespace bus = Kestrion::Packages::Subsystem;
using Kestrion::Tallyworks::Analytics::ParametersEvent;

// One reported event with its parameters as "name=value" texts, in order.
struct RecordedEvent {
    std::string name;
    std::vector<std::string> parameters;
    // Compares the parameters in order, so the same parameters in another order make a different
    // event.
    bool operator==(const RecordedEvent&) const = default;
};

// An analytics receiver on the bus that keeps every event logged with parameters.
class AnalyticsRecorder : public bus::Subsystem {
public:
    // Keeps a reference, so the vector must outlive the recorder.
    explicit AnalyticsRecorder(std::vector<RecordedEvent>& events) : _events(events) {}

    void AddSupportedCommandGroups() override {
        Commands.emplace_back(typeid(bus::Analytics::CustomAnalyticsCommands));
    }

    std::any ExecuteCommand(const bus::Command& /*command*/, const std::any& parameters) override {
        // The pointer form of any_cast gives null on another type, so commands with other
        // parameters are passed over instead of throwing.
        if (const auto* event = std::any_cast<ParametersEvent>(&parameters)) {
            RecordedEvent recorded{event->first, {}};
            for (const auto& parameter : event->second) {
                recorded.parameters.push_back(parameter.parameterName + "=" + Text(parameter.parameterValue));
            }
            _events.push_back(std::move(recorded));
        }
        return {};
    }

private:
    // Text is quoted to keep '7' apart from the number 7. The match is on the exact type: a plain
    // int shows as "?", and a double of 0.5 as "0.500000".
    static std::string Text(const std::any& value) {
        if (const auto* text = std::any_cast<std::string>(&value)) {
            return "'" + *text + "'";
        }
        if (const auto* number = std::any_cast<std::int64_t>(&value)) {
            return std::to_string(*number);
        }
        if (const auto* real = std::any_cast<double>(&value)) {
            return std::to_string(*real);
        }
        return "?";
    }

    std::vector<RecordedEvent>& _events;
};

} // namespace resourcestest
