#pragma once

#include "framework/bus/Subsystem.hpp"

#include <vector>

class LocalizationSystem;
struct SupportedLanguage;
enum class SystemLanguage;

// The language list on the bus (LocalizationConfigCommands), served from the localization
// configuration before the localization system has started (storage asks for it while it
// migrates old saves).
//   SupportedLanguages: -> std::vector<SupportedLanguage>.
//   GetSystemLanguage:  -> SystemLanguage.
class LocalizationConfigSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit LocalizationConfigSubsystem(LocalizationSystem& system);

private:
    std::vector<SupportedLanguage> SupportedLanguages();
    SystemLanguage GetSystemLanguage();

    LocalizationSystem& _system;
};
