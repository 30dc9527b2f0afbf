/*
 * Binds the commit hash command to a method that asks the storage system on each call, so the
 * system must outlive this adapter.
 */
#include "framework/storage/StorageSubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/storage/StorageSystem.hpp"

using Kestrion::Packages::Subsystem::Storage::StorageCommands;

StorageSubsystem::StorageSubsystem(const StorageSystem& system) : _system(system) {
    Handle(StorageCommands::GetCommitHash, &StorageSubsystem::GetCommitHash);
}

std::string StorageSubsystem::GetCommitHash() const {
    return _system.GetBuildCommitHash();
}
