#pragma once

#include <optional>
#include <string_view>

// The languages the game knows, by the names stored, configured and sent to services
// ("English", "German", ...). Stored values are names, never numbers, so members may be
// added anywhere; the names must stay as they are.
//
// English has the value 0: text that names no language reads as value 0, so a damaged
// stored language or a default-built variable falls back to the game's base language.
// Unknown is the device language that matches none of the others.
enum class SystemLanguage {
    English = 0,
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

// The member's name ("English").
std::string_view LanguageName(SystemLanguage language);
// The member whose name is exactly `name` (case-sensitive), or nothing.
std::optional<SystemLanguage> ParseLanguageName(std::string_view name);
