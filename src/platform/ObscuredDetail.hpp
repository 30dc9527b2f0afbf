#pragma once

// Internal to the platform layer: libsodium start-up and random bytes shared by the
// obscured value types and the protected preference store.

#include <cstddef>
#include <cstdint>

namespace platform::detail {

// Calls sodium_init once (thread-safe); throws std::runtime_error if libsodium cannot
// start, since nothing random or secret can then be trusted.
void EnsureSodium();

void RandomBytes(void* buffer, std::size_t size);
// A random 32-bit value that is never zero (a zero mask would leave the value plain).
std::uint32_t RandomNonZero32();

} // namespace platform::detail
