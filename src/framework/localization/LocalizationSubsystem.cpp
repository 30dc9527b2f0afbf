/*
 * Answers the bus's localization commands by forwarding them to LocalizationSystem. The
 * constructor registers a member function for each command, and Localize unpacks the variant
 * request into a key, case and values. Only a reference to the system is held, so the system must
 * outlive this object.
 */
#include "framework/localization/LocalizationSubsystem.hpp"

#include "framework/localization/LocalizationSystem.hpp"

#include <tuple>
#include <utility>
#include <variant>

using Kestrion::Packages::Subsystem::Overloaded;
using Kestrion::Packages::Subsystem::Localization::LocalizationCommands;

LocalizationSubsystem::LocalizationSubsystem(LocalizationSystem& system) : _system(system) {
    Handle(LocalizationCommands::Enabled, &LocalizationSubsystem::Enabled);
    Handle(LocalizationCommands::GetFont, &LocalizationSubsystem::GetFont);
    Handle(LocalizationCommands::Localize, &LocalizationSubsystem::Localize);
}

bool LocalizationSubsystem::Enabled() const {
    return true;
}

std::string LocalizationSubsystem::GetFont(const std::string& defaultFont) {
    return _system.GetFont(defaultFont);
}

std::string LocalizationSubsystem::Localize(const LocalizeRequest& request) {
    // std::visit needs a lambda that accepts each alternative of the request, so a new request
    // form must get one here too. A key paired with values but no case is passed on as AsIs.
    return std::visit(
        Overloaded{[this](const std::string& key) { return _system.Localize(key); },
                   [this](const std::pair<std::string, TextCase>& keyAndCase) {
                       return _system.Localize(keyAndCase.first, keyAndCase.second);
                   },
                   [this](const std::tuple<std::string, TextCase, FormatValues>& full) {
                       return _system.Localize(std::get<0>(full), std::get<1>(full), std::get<2>(full));
                   },
                   [this](const std::pair<std::string, FormatValues>& keyAndValues) {
                       return _system.Localize(keyAndValues.first, TextCase::AsIs, keyAndValues.second);
                   }},
        request);
}
