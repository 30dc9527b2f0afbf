/*
 * Writes lists as text with a comma after each element and reads them back by splitting at commas.
 * The three serializers share the splitting and differ in what they do to an element: integers are
 * parsed, one string form escapes commas and the other copies text as it is. Only the integer form
 * can fail to read.
 */
#include "framework/serializers/ListSerializers.hpp"

#include "platform/InvariantFormat.hpp"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kEscapedComma = "###";

using CustomSerializerText::ReplaceAll;

// The non-empty pieces between commas.
std::vector<std::string_view> Pieces(std::string_view text) {
    // The closing comma leaves an empty last piece: "1,2," splits into "1", "2" and "", and the
    // last is dropped below.
    std::vector<std::string_view> pieces = CustomSerializerText::Split(text, ',');
    std::erase_if(pieces, [](std::string_view piece) { return piece.empty(); });
    return pieces;
}

std::string WithoutBrackets(std::string_view text) {
    std::string result(text);
    // Removes brackets anywhere in the text, not only at its ends.
    std::erase_if(result, [](char c) { return c == '[' || c == ']'; });
    return result;
}

// Every element read, with a flag telling whether all of them were readable.
std::vector<int> ReadInts(std::string_view text, bool& allRead) {
    allRead = true;
    std::vector<int> values;
    // Must stay a named local, because the pieces looped over below are views into it.
    const std::string bare = WithoutBrackets(text);
    for (const std::string_view piece : Pieces(bare)) {
        const std::optional<int> value = platform::ParseInt32(ReplaceAll(piece, kEscapedComma, ","));
        allRead = allRead && value.has_value();
        // An unreadable element keeps its place as 0, so later ones don't shift: "1,x,3" gives [1,
        // 0, 3] with `allRead` false.
        values.push_back(value.value_or(0));
    }
    return values;
}

} // namespace

std::string CustomSerializer_IntArray::Serialize(const std::vector<int>& value) const {
    std::string text;
    for (const int element : value) {
        text += std::to_string(element);
        text += ',';
    }
    return text;
}

std::optional<std::vector<int>> CustomSerializer_IntArray::TryDeserialize(std::string_view text) const {
    bool allRead = true;
    std::vector<int> values = ReadInts(text, allRead);
    // One bad element rejects the whole list here, unlike in Deserialize.
    if (!allRead) {
        return std::nullopt;
    }
    return values;
}

// Replaces the inherited version, which would turn a single unreadable element into an empty list;
// the flag is ignored so the readable elements survive.
std::vector<int> CustomSerializer_IntArray::Deserialize(std::string_view text) const {
    bool allRead = true;
    return ReadInts(text, allRead);
}

std::string CustomSerializer_StringArray::Serialize(const std::vector<std::string>& value) const {
    std::string text;
    for (const std::string& element : value) {
        text += ReplaceAll(element, ",", kEscapedComma);
        text += ',';
    }
    return text;
}

std::optional<std::vector<std::string>>
CustomSerializer_StringArray::TryDeserialize(std::string_view text) const {
    std::vector<std::string> values;
    for (const std::string_view piece : Pieces(text)) {
        // Unescaping has to follow the split, or a restored comma would cut its element in two.
        values.push_back(ReplaceAll(piece, kEscapedComma, ","));
    }
    return values;
}

std::string CustomSerializer_ListString::Serialize(const std::vector<std::string>& value) const {
    std::string text;
    for (const std::string& element : value) {
        text += element;
        text += ',';
    }
    return text;
}

std::optional<std::vector<std::string>>
CustomSerializer_ListString::TryDeserialize(std::string_view text) const {
    std::vector<std::string> values;
    for (const std::string_view piece : Pieces(text)) {
        // Copies the piece, so the result does not depend on the lifetime of `text`.
        values.emplace_back(piece);
    }
    return values;
}
