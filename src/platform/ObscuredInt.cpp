/*
 * Masks a 32-bit integer with a fresh non-zero XOR mask on each write; arithmetic decodes,
 * computes and writes back through SetValue.
 */
#include "platform/ObscuredInt.hpp"

#include "platform/InvariantFormat.hpp"
#include "platform/ObscuredDetail.hpp"

namespace platform {

void ObscuredInt::SetValue(std::int32_t value) {
    _mask = detail::RandomNonZero32();
    _masked = static_cast<std::uint32_t>(value) ^ _mask;
}

ObscuredInt& ObscuredInt::operator+=(std::int32_t amount) {
    // Unsigned addition wraps where signed overflow would be undefined: 2147483647 plus 1 gives
    // -2147483648.
    SetValue(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(Value()) + static_cast<std::uint32_t>(amount)));
    return *this;
}

ObscuredInt& ObscuredInt::operator-=(std::int32_t amount) {
    SetValue(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(Value()) - static_cast<std::uint32_t>(amount)));
    return *this;
}

std::string ObscuredInt::ToString() const {
    return std::to_string(Value());
}

std::optional<ObscuredInt> ObscuredInt::Parse(std::string_view text) {
    // The text form is plain decimal: no padding.
    const auto value = text == TrimWhiteSpace(text) ? ParseInt32(text) : std::nullopt;
    return value ? std::optional<ObscuredInt>(ObscuredInt(*value)) : std::nullopt;
}

} // namespace platform
