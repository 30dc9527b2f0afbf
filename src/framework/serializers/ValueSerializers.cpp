/*
 * Turns single values into text for storage and back, with one serializer per value type.
 * Serialize writes the text; TryDeserialize reads it and answers std::nullopt when it cannot, so a
 * caller can tell bad text from a stored zero or false. Numbers, booleans and dates leave the work
 * to the platform's format and parse functions, while colours are converted here digit by digit.
 * DateTime and Color also override Deserialize, which builds on TryDeserialize and settles what
 * bad text leads to.
 */
#include "framework/serializers/ValueSerializers.hpp"

#include "platform/DateTimeFormat.hpp"
#include "platform/InvariantFormat.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

std::string CustomSerializer_Int::Serialize(const int& value) const {
    return std::to_string(value);
}

std::optional<int> CustomSerializer_Int::TryDeserialize(std::string_view text) const {
    return platform::ParseInt32(text);
}

std::string CustomSerializer_Long::Serialize(const std::int64_t& value) const {
    return std::to_string(value);
}

std::optional<std::int64_t> CustomSerializer_Long::TryDeserialize(std::string_view text) const {
    return platform::ParseInt64(text);
}

std::string CustomSerializer_Float::Serialize(const float& value) const {
    return platform::FormatFloat(value);
}

std::optional<float> CustomSerializer_Float::TryDeserialize(std::string_view text) const {
    return platform::ParseFloat(text);
}

std::string CustomSerializer_Double::Serialize(const double& value) const {
    return platform::FormatDouble(value);
}

std::optional<double> CustomSerializer_Double::TryDeserialize(std::string_view text) const {
    return platform::ParseDouble(text);
}

std::string CustomSerializer_Bool::Serialize(const bool& value) const {
    return platform::FormatBoolean(value);
}

std::optional<bool> CustomSerializer_Bool::TryDeserialize(std::string_view text) const {
    return platform::ParseBoolean(text);
}

std::string CustomSerializer_BigInteger::Serialize(const platform::BigInteger& value) const {
    return platform::ToString(value);
}

std::optional<platform::BigInteger> CustomSerializer_BigInteger::TryDeserialize(std::string_view text) const {
    return platform::ParseBigInteger(text);
}

std::string CustomSerializer_ObscuredBigInteger::Serialize(const platform::ObscuredBigInteger& value) const {
    return value.ToString();
}

std::optional<platform::ObscuredBigInteger>
CustomSerializer_ObscuredBigInteger::TryDeserialize(std::string_view text) const {
    // Parsed as a plain number first and wrapped only on success, so unreadable text stays
    // std::nullopt and does not become a protected value.
    std::optional<platform::BigInteger> plain = platform::ParseBigInteger(text);
    if (!plain) {
        return std::nullopt;
    }
    return platform::ObscuredBigInteger(*plain);
}

std::string CustomSerializer_ObscuredInt::Serialize(const platform::ObscuredInt& value) const {
    return value.ToString();
}

std::optional<platform::ObscuredInt>
CustomSerializer_ObscuredInt::TryDeserialize(std::string_view text) const {
    std::optional<int> plain = platform::ParseInt32(text);
    if (!plain) {
        return std::nullopt;
    }
    return platform::ObscuredInt(*plain);
}

std::string CustomSerializer_DateTime::Serialize(const platform::DateTime& value) const {
    return platform::FormatGeneralDate(value);
}

std::optional<platform::DateTime> CustomSerializer_DateTime::TryDeserialize(std::string_view text) const {
    return platform::ParseDateTime(text);
}

// Strict reading on top of TryDeserialize, which remains the choice for callers that can go on
// without a date.
platform::DateTime CustomSerializer_DateTime::Deserialize(std::string_view text) const {
    std::optional<platform::DateTime> value = TryDeserialize(text);
    if (!value) {
        // The view is copied into a std::string because a literal and a string_view cannot be
        // joined with +.
        throw std::invalid_argument("String '" + std::string(text) +
                                    "' was not recognized as a valid DateTime.");
    }
    return *value;
}

std::string CustomSerializer_SystemLanguage::Serialize(const SystemLanguage& value) const {
    return std::string(LanguageName(value));
}

std::optional<SystemLanguage> CustomSerializer_SystemLanguage::TryDeserialize(std::string_view text) const {
    return ParseLanguageName(text);
}

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Value of one hex digit in either case, so "ff" and "FF" read alike; 'B' gives 'B' - 'A' + 10 =
// 11.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// Reads the two digits from `at` as one byte scaled to 0..1: "80" gives 8 * 16 + 0 = 128, and 128
// / 255 is about 0.502. The caller must make sure that at + 1 lies inside the text, as the length
// is not checked here.
std::optional<float> Channel(std::string_view digits, std::size_t at) {
    const std::optional<int> high = HexDigit(digits[at]);
    const std::optional<int> low = HexDigit(digits[at + 1]);
    if (!high || !low) {
        return std::nullopt;
    }
    return static_cast<float>(*high * 16 + *low) / 255.0f;
}

} // namespace

std::string CustomSerializer_Color::Serialize(const engine::Color& value) const {
    std::string text = "#";
    for (const float channel : {value.r, value.g, value.b}) {
        // Written so that NaN lands on 0 rather than in an undefined conversion.
        const float clamped = channel > 0.0f ? std::min(channel, 1.0f) : 0.0f;
        // The cast cuts the fraction off: 0.5 gives 127.5, then 127, written as "7F" (127 / 16 =
        // 7, 127 % 16 = 15). The clamp keeps the byte in 0..255, so both indexes stay inside
        // kHexDigits.
        const int byte = static_cast<int>(clamped * 255.0f);
        text += kHexDigits[byte / 16];
        text += kHexDigits[byte % 16];
    }
    return text;
}

std::optional<engine::Color> CustomSerializer_Color::TryDeserialize(std::string_view text) const {
    std::string digits(text);
    std::erase(digits, '#');
    // Channel reads pairs at 0, 2 and 4, so six characters are the least it can be given; a short
    // form such as "#FFF" ends here.
    if (digits.size() < 6) {
        return std::nullopt;
    }
    const std::optional<float> r = Channel(digits, 0);
    const std::optional<float> g = Channel(digits, 2);
    const std::optional<float> b = Channel(digits, 4);
    // Alpha is a whole pair: a lone seventh digit is not half of one.
    const std::optional<float> a = digits.size() >= 8 ? Channel(digits, 6) : std::optional<float>(1.0f);
    // One bad digit refuses the whole colour, alpha included: "#FF0000ZZ" is unreadable, while
    // "#FF0000Z" is opaque red because its lone seventh character is not looked at.
    if (!r || !g || !b || !a) {
        return std::nullopt;
    }
    return engine::Color{*r, *g, *b, *a};
}

engine::Color CustomSerializer_Color::Deserialize(std::string_view text) const {
    return TryDeserialize(text).value_or(engine::Color::White());
}
