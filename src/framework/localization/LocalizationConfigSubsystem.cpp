/*
 * Connects two bus commands to the localization system: the constructor binds each command to a
 * member function, which passes the question on. No answer is stored here, and the system is held
 * by reference, so it must outlive this object.
 */
#include "framework/localization/LocalizationConfigSubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/localization/LocalizationSystem.hpp"

using Kestrion::Packages::Subsystem::Localization::LocalizationConfigCommands;

LocalizationConfigSubsystem::LocalizationConfigSubsystem(LocalizationSystem& system) : _system(system) {
    Handle(LocalizationConfigCommands::SupportedLanguages, &LocalizationConfigSubsystem::SupportedLanguages);
    Handle(LocalizationConfigCommands::GetSystemLanguage, &LocalizationConfigSubsystem::GetSystemLanguage);
}

std::vector<SupportedLanguage> LocalizationConfigSubsystem::SupportedLanguages() {
    return _system.SupportedLanguages();
}

SystemLanguage LocalizationConfigSubsystem::GetSystemLanguage() {
    return _system.GetSystemLanguage();
}
