#pragma once

#include <string>
#include <string_view>

// How a text's letters are cased after look-up. The smart styles keep inline sprite tags
// ("<sprite name=coin>") as written, because the label resolves them by their exact names.
enum class TextCase {
    AsIs = 0,
    UPPERCASE = 1,
    lowercase = 2,
    Capitalized = 3,
    TitleCase = 4,
    SMART_UPPERCASE = 5,
    smart_lowercase = 6,
    Smart_Capitalized = 7,
    Smart_TitleCase = 8,
};

// Unicode casing by the language-neutral rules (the game runs in the invariant culture).
// A value outside the enumeration leaves the text unchanged.
std::string ApplyCase(std::string_view text, TextCase textCase);
