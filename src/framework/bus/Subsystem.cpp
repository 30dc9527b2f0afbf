/*
 * Finds a command's handler by the command's address, checks the payload and runs it. Handle fills
 * the table through AddHandler, which also lists the group in Commands. SupportsCommand reads only
 * that list, so a supported group may still contain commands without a handler.
 */
#include "framework/bus/Subsystem.hpp"

#include "framework/Singleton.hpp"
#include "framework/bus/CommandException.hpp"

#include <algorithm>

namespace Kestrion::Packages::Subsystem {

std::string Subsystem::ToString() const {
    return SingletonDetail::TypeName(typeid(*this));
}

std::any Subsystem::ExecuteCommand(const Command& command, const std::any& parameters) {
    const auto found = _handlers.find(&command);
    if (found == _handlers.end()) {
        throw CommandNotSupported(command);
    }
    // The handler's run reads the std::any without checking its type, so a mismatch has to throw
    // before it.
    CheckPayload(command, parameters);
    return found->second.run(parameters);
}

void Subsystem::CheckPayload(const Command& command, const std::any& parameters) const {
    const auto found = _handlers.find(&command);
    if (found != _handlers.end() && !found->second.accepts(parameters.type())) {
        RejectPayload(command, found->second.describe(), parameters.type());
    }
}

bool Subsystem::SupportsCommand(const Command& command) const {
    return std::find(Commands.begin(), Commands.end(), command.Group()) != Commands.end();
}

void Subsystem::AddHandler(const Command& command, std::type_index group, Handler handler) {
    // A second handler for the same command replaces the first.
    _handlers.insert_or_assign(&command, std::move(handler));
    if (std::find(Commands.begin(), Commands.end(), group) == Commands.end()) {
        Commands.push_back(group);
    }
}

} // namespace Kestrion::Packages::Subsystem
