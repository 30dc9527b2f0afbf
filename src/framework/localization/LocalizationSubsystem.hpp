#pragma once

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Subsystem.hpp"

#include <string>

class LocalizationSystem;

// The localization system on the bus (LocalizationCommands).
//   Enabled:  true.
//   GetFont:  std::string default font -> std::string font.
//   Localize: std::string key (as is, no values), std::pair<std::string, TextCase>,
//             std::tuple<std::string, TextCase, FormatValues> or
//             std::pair<std::string, FormatValues> -> std::string text.
// Other parameters are rejected with CommandInvalidParameters.
class LocalizationSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit LocalizationSubsystem(LocalizationSystem& system);

private:
    using LocalizeRequest = Kestrion::Packages::Subsystem::HandlerValue<
        decltype(Kestrion::Packages::Subsystem::Localization::LocalizationCommands::Localize)>;

    bool Enabled() const;
    std::string GetFont(const std::string& defaultFont);
    std::string Localize(const LocalizeRequest& request);

    LocalizationSystem& _system;
};
