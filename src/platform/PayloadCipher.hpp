#pragma once

#include "platform/ProtectedPreferenceStore.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Seals text for a partner service with XChaCha20-Poly1305 under a shared 32-byte key:
// base64 of a random nonce followed by the sealed text. Sealed text that was changed or
// sealed under another key does not open. The key never leaves the object.
class PayloadCipher {
public:
    // The key as the protected store's key reads it (64 hex digits or base64); none for
    // anything else.
    static std::optional<PayloadCipher> FromKeyText(std::string_view text);

    std::string Seal(std::string_view plainText) const;
    // None for text that is not base64 of a nonce and a tag, or that does not open.
    std::optional<std::string> Open(std::string_view sealedText) const;

private:
    explicit PayloadCipher(ProtectedStoreKey key) : _key(key) {}

    ProtectedStoreKey _key;
};

} // namespace platform
