#pragma once

#include "framework/services/IZentrixCipher.hpp"
#include "platform/PayloadCipher.hpp"

#include <memory>

namespace platform {
class Settings;
}

namespace app {

// The partner's payload cipher under the key of the secret setting "zentrix.cipher_key".
class ZentrixCipher final : public IZentrixCipher {
public:
    // None while the setting is empty (the partner is then never contacted) or is not a
    // 32-byte key, which is logged without the key.
    static std::unique_ptr<ZentrixCipher> FromSettings(const platform::Settings& settings);

    explicit ZentrixCipher(platform::PayloadCipher cipher) : _cipher(std::move(cipher)) {}

    std::string Encrypt(std::string_view plainText) const override { return _cipher.Seal(plainText); }
    std::optional<std::string> Decrypt(std::string_view cipherText) const override {
        return _cipher.Open(cipherText);
    }

private:
    platform::PayloadCipher _cipher;
};

} // namespace app
