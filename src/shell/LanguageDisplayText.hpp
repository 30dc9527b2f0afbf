#pragma once

#include "framework/localization/TextCase.hpp"
#include "framework/variables/SystemLanguage.hpp"

#include <string>

class LocalizationSystem;

// A language's name as the player reads it: the text of the lower-case name of the
// language ("english"), in the current language and the given case.
std::string LanguageDisplayText(LocalizationSystem& localization, SystemLanguage language, TextCase textCase);
