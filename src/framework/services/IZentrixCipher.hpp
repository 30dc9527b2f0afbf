#pragma once

#include <optional>
#include <string>
#include <string_view>

// The partner's payload cipher. An implementation is built with the partner's key, read
// from the settings by the composition root, so the key never passes through game code.
class IZentrixCipher {
public:
    virtual ~IZentrixCipher() = default;

    virtual std::string Encrypt(std::string_view plainText) const = 0;
    // None for text that does not decrypt.
    virtual std::optional<std::string> Decrypt(std::string_view cipherText) const = 0;
};
