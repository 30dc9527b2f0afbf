#include "framework/localization/TextCase.hpp"

#include "framework/localization/LocalizationExtensions.hpp"
#include "framework/utils/StringExtensions.hpp"

#include <regex>
#include <unicode/locid.h>
#include <unicode/stringoptions.h>
#include <unicode/unistr.h>
#include <vector>

namespace {

// Each tag on its own: a greedy ".*" would swallow the words between two tags on a line.
const std::regex& SpriteTag() {
    static const std::regex pattern("<sprite[^>]*>");
    return pattern;
}

icu::UnicodeString ToUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string Upper(std::string_view text) {
    return ToUtf8(ToUnicode(text).toUpper(icu::Locale::getRoot()));
}

std::string Lower(std::string_view text) {
    return ToUtf8(ToUnicode(text).toLower(icu::Locale::getRoot()));
}

// An empty text has no first letter and stays empty.
std::string Capitalize(std::string_view text) {
    return text.empty() ? std::string() : StringExtensions::FirstLetterToUpperCase(text);
}

// The first letter of each word goes up; the other letters stay as written.
std::string Title(std::string_view text) {
    return ToUtf8(ToUnicode(text).toTitle(nullptr, icu::Locale::getRoot(), U_TITLECASE_NO_LOWERCASE));
}

// Converts, then puts back every tag whose upper-case form the conversion left in the text.
template <class Convert>
std::string Smart(std::string_view text, Convert convert) {
    const std::string source(text);
    std::vector<std::string> tags;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), SpriteTag());
         it != std::sregex_iterator(); ++it) {
        tags.push_back(it->str());
    }
    std::string converted = convert(text);
    for (const std::string& tag : tags) {
        LocalizationExtensions::ReplaceAll(converted, Upper(tag), tag);
    }
    return converted;
}

} // namespace

std::string ApplyCase(std::string_view text, TextCase textCase) {
    switch (textCase) {
    case TextCase::UPPERCASE:
        return Upper(text);
    case TextCase::lowercase:
        return Lower(text);
    case TextCase::Capitalized:
        return Capitalize(text);
    case TextCase::TitleCase:
        return Title(text);
    case TextCase::SMART_UPPERCASE:
        return Smart(text, Upper);
    case TextCase::smart_lowercase:
        return Smart(text, Lower);
    case TextCase::Smart_Capitalized:
        return Smart(text, Capitalize);
    case TextCase::Smart_TitleCase:
        return Smart(text, Title);
    case TextCase::AsIs:
        break;
    }
    return std::string(text);
}
