/*
 * Text helpers for the serializers, both scanning left to right from the end of the last match.
 */
#include "framework/serializers/CustomSerializer.hpp"

namespace CustomSerializerText {

// `from` must not be empty, since an empty match would never move `start` forward. Inserted text
// is not searched again.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos;
         found = text.find(from, start)) {
        result.append(text.substr(start, found - start));
        result.append(to);
        start = found + from.size();
    }
    result.append(text.substr(start));
    return result;
}

// The pieces point into `text`, so its storage must outlive them. Empty text gives one empty
// piece, not none.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string_view::npos;
         found = text.find(separator, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

} // namespace CustomSerializerText
