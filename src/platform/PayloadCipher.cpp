/*
 * Encrypts text into one base64 string and opens it again. The bytes inside are the nonce, then
 * the ciphertext with its authentication tag, and Seal and Open must agree on that layout.
 */
#include "platform/PayloadCipher.hpp"

#include "platform/ObscuredDetail.hpp"

#include <sodium.h>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL;

} // namespace

std::optional<PayloadCipher> PayloadCipher::FromKeyText(std::string_view text) {
    if (auto key = ProtectedStoreKey::FromText(text)) {
        return PayloadCipher(*key);
    }
    return std::nullopt;
}

std::string PayloadCipher::Seal(std::string_view plainText) const {
    detail::EnsureSodium();
    // Five bytes of text take 24 + 5 + 16 = 45 bytes here, which become 60 base64 characters.
    std::vector<unsigned char> sealed(kNonceSize + plainText.size() + kTagSize);
    // A fresh nonce for each call makes equal texts seal differently; it travels in front because
    // Open needs it.
    randombytes_buf(sealed.data(), kNonceSize);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        sealed.data() + kNonceSize, &length,
        // An empty view may point nowhere, which the library refuses even for no bytes.
        reinterpret_cast<const unsigned char*>(plainText.empty() ? "" : plainText.data()), plainText.size(),
        nullptr, 0, nullptr, sealed.data(), _key.Data());
    // The encoded length includes room for the terminating zero that the library writes.
    std::string text(sodium_base64_ENCODED_LEN(sealed.size(), kBase64), '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), kBase64);
    text.resize(text.size() - 1); // the terminating zero
    return text;
}

std::optional<std::string> PayloadCipher::Open(std::string_view sealedText) const {
    if (sealedText.empty()) {
        return std::nullopt;
    }
    detail::EnsureSodium();
    // Decoded bytes are fewer than their base64 characters, so the text's size is enough room.
    std::vector<unsigned char> sealed(sealedText.size());
    std::size_t length = 0;
    // With no end pointer given, characters left over after the base64 make the decoding fail. The
    // length check keeps the subtraction below from wrapping.
    if (sodium_base642bin(sealed.data(), sealed.size(), sealedText.data(), sealedText.size(), nullptr,
                          &length, nullptr, kBase64) != 0 ||
        length < kNonceSize + kTagSize) {
        return std::nullopt;
    }
    std::string plain(length - kNonceSize - kTagSize, '\0');
    unsigned long long plainLength = 0;
    // Fails when the tag does not match, as with another key or altered bytes, and then no text is
    // returned.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(plain.data()), &plainLength, nullptr, sealed.data() + kNonceSize,
            length - kNonceSize, nullptr, 0, sealed.data(), _key.Data()) != 0) {
        return std::nullopt;
    }
    plain.resize(plainLength);
    return plain;
}

} // namespace platform
