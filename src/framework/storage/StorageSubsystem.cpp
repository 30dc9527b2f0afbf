#include "framework/storage/StorageSubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/storage/StorageSystem.hpp"

using Kestrion::Packages::Subsystem::Storage::StorageCommands;

void StorageSubsystem::AddSupportedCommandGroups() {
    Commands.emplace_back(typeid(StorageCommands));
}

std::any StorageSubsystem::ExecuteCommand(const Kestrion::Packages::Subsystem::Command& command,
                                          const std::any& /*parameters*/) {
    if (&command == &StorageCommands::GetCommitHash) {
        return _system.GetBuildCommitHash();
    }
    throw Kestrion::Packages::Subsystem::CommandNotSupported(command);
}
