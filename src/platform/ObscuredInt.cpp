#include "platform/ObscuredInt.hpp"

#include "platform/ObscuredDetail.hpp"

#include <charconv>

namespace platform {

void ObscuredInt::SetValue(std::int32_t value) {
    _mask = detail::RandomNonZero32();
    _masked = static_cast<std::uint32_t>(value) ^ _mask;
}

ObscuredInt& ObscuredInt::operator+=(std::int32_t amount) {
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
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return ObscuredInt(value);
}

} // namespace platform
