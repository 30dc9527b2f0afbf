#include "platform/Guid.hpp"

#include <array>
#include <cstdint>
#include <sodium.h>
#include <stdexcept>

namespace platform {

std::string NewGuid() {
    // sodium_init is idempotent and thread-safe; it only fails when no random source can be opened.
    if (sodium_init() < 0) {
        throw std::runtime_error("No random source available for identifiers");
    }
    std::array<std::uint8_t, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant

    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out.push_back('-');
        }
        out.push_back(hex[bytes[i] >> 4]);
        out.push_back(hex[bytes[i] & 0x0F]);
    }
    return out;
}

} // namespace platform
