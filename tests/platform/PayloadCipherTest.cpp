/*
 * Checks that text sealed by PayloadCipher opens only unchanged and under the same key, and that
 * anything else gives an empty optional. Ciphers are built from key text, which is itself refused
 * when its length is wrong.
 */
#include "platform/PayloadCipher.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using platform::PayloadCipher;

const std::string kKey(64, 'a');
const std::string kOtherKey(64, 'b');

PayloadCipher Cipher(const std::string& key) {
    return PayloadCipher::FromKeyText(key).value();
}

TEST(PayloadCipherTest, SealedTextOpensUnderItsKeyOnlyAndShowsNothingOfThePlainText) {
    const PayloadCipher cipher = Cipher(kKey);
    // Empty text is sealed too, and must open as an empty string, which differs from nullopt.
    for (const std::string& plain : {std::string(), std::string(R"({"idfa":"test","name":"chain_4_5"})")}) {
        const std::string sealed = cipher.Seal(plain);
        EXPECT_EQ(cipher.Open(sealed), plain);
        EXPECT_NE(cipher.Seal(plain), sealed) << "a fresh nonce each time";
        EXPECT_EQ(Cipher(kOtherKey).Open(sealed), std::nullopt);
        if (!plain.empty()) {
            EXPECT_EQ(sealed.find("chain_4_5"), std::string::npos);
        }
    }
}

TEST(PayloadCipherTest, ChangedOrMalformedTextDoesNotOpen) {
    const PayloadCipher cipher = Cipher(kKey);
    std::string changed = cipher.Seal("coins");
    // The replacement is still a base64 letter and always differs from the old one, so the text
    // stays decodable and must be refused for its content.
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
    for (const std::string& text :
         {changed, std::string(), std::string("not base64!"), std::string("AAAA")}) {
        EXPECT_EQ(cipher.Open(text), std::nullopt) << text;
    }
}

TEST(PayloadCipherTest, OnlyA32ByteKeyMakesACipher) {
    for (const std::string& key : {std::string(), std::string(63, 'a'), std::string("secret")}) {
        EXPECT_FALSE(PayloadCipher::FromKeyText(key).has_value()) << key;
    }
}

} // namespace
