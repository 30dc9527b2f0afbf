/*
 * Starts libsodium on first use and draws random bytes from it; both random functions run the
 * start-up check themselves.
 */
#include "platform/ObscuredDetail.hpp"

#include <sodium.h>
#include <stdexcept>

namespace platform::detail {

void EnsureSodium() {
    // sodium_init returns 1 when already started, which counts as success; a failure is
    // remembered.
    static const bool started = [] { return sodium_init() >= 0; }();
    if (!started) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

void RandomBytes(void* buffer, std::size_t size) {
    EnsureSodium();
    randombytes_buf(buffer, size);
}

std::uint32_t RandomNonZero32() {
    EnsureSodium();
    std::uint32_t value = 0;
    while (value == 0) {
        value = randombytes_random();
    }
    return value;
}

} // namespace platform::detail
