#include "framework/utils/ScoreHelper.hpp"

#include "framework/logging/LogChannel.hpp"
#include "framework/utils/StringExtensions.hpp"

#include <cstdint>
#include <unicode/utf8.h>
#include <vector>

namespace ScoreHelper {
namespace {

constexpr std::string_view kLetters = "abcdefghijkLmnopqrstuvwxyz";
constexpr std::size_t kCodeLength = 12;

// Wide enough that the index of any int group count is exact.
std::string LetterForIndex(long long index) {
    if (index < 0 || index >= static_cast<long long>(kLetters.size())) {
        CoreLogger::Error("Invalid index: " + std::to_string(index));
        return "";
    }
    return std::string(1, kLetters[static_cast<std::size_t>(index)]);
}

// Byte offsets at which the characters of a UTF-8 text start, plus the end; counting stops
// past the length of a code. A code is 12 characters, not 12 bytes, so a text with other
// letters in it is cut where they start.
std::vector<std::size_t> CharacterBoundaries(std::string_view text) {
    std::vector<std::size_t> boundaries;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t offset = 0;
    while (offset < length && boundaries.size() <= kCodeLength) {
        boundaries.push_back(static_cast<std::size_t>(offset));
        UChar32 character = 0;
        U8_NEXT(bytes, offset, length, character);
        (void)character;
    }
    boundaries.push_back(text.size());
    return boundaries;
}

} // namespace

std::string DecodeLeaderboardScore(std::string_view text) {
    const std::vector<std::size_t> boundaries = CharacterBoundaries(text);
    if (boundaries.size() != kCodeLength + 1) {
        return std::string(text);
    }
    const auto characters = [&](std::size_t first, std::size_t count) {
        return text.substr(boundaries[first], boundaries[first + count] - boundaries[first]);
    };

    int groupCount = 0;
    bool validPrefix = false;
    if (text.starts_with('1')) {
        groupCount = StringExtensions::IntParse(characters(1, 2));
        // A signed two-digit field ("1-5...") is as broken as a prefix below "101".
        validPrefix = groupCount >= 0;
    } else {
        groupCount = StringExtensions::IntParse(characters(0, 3)) - 100;
        validPrefix = groupCount > 0;
    }
    if (!validPrefix) {
        CoreLogger::Error("Invalid letterDigits parse for score: " + std::string(text));
        groupCount = 0;
    }
    const int leadingPart = StringExtensions::IntParse(characters(3, 9));
    return GroupThousands(std::to_string(leadingPart)) + " " + CalculateSuffix(groupCount);
}

std::string CalculateSuffix(int groupCount) {
    switch (groupCount) {
    case 0:
        return "";
    case 1:
        return "K";
    case 2:
        return "M";
    case 3:
        return "B";
    default:
        break;
    }
    const long long index = static_cast<long long>(groupCount) - 4;
    if (groupCount < 30) {
        return LetterForIndex(index);
    }
    return LetterForIndex(index / 26 - 1) + LetterForIndex(index % 26);
}

std::string GetLetterForIndex(int index) {
    return LetterForIndex(index);
}

std::string GroupThousands(std::string_view decimal) {
    std::string grouped;
    if (decimal.starts_with('-')) {
        grouped.push_back('-');
        decimal.remove_prefix(1);
    }
    for (std::size_t i = 0; i < decimal.size(); ++i) {
        if (i > 0 && (decimal.size() - i) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(decimal[i]);
    }
    return grouped;
}

} // namespace ScoreHelper
