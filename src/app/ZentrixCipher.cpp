/*
 * Turns the key text from the settings into a cipher, or returns null when there is no usable key,
 * so callers must test the result.
 */
#include "app/ZentrixCipher.hpp"

#include "framework/logging/LogChannel.hpp"
#include "framework/services/ServicesSettings.hpp"
#include "platform/Settings.hpp"

namespace app {

std::unique_ptr<ZentrixCipher> ZentrixCipher::FromSettings(const platform::Settings& settings) {
    const std::string key = settings.GetString(ServicesSettings::kZentrixCipherKey);
    if (key.empty()) {
        // An empty setting is an ordinary choice and returns silently; only a malformed key is
        // logged as an error.
        return nullptr;
    }
    if (auto cipher = platform::PayloadCipher::FromKeyText(key)) {
        return std::make_unique<ZentrixCipher>(std::move(*cipher));
    }
    ZentrixLogger::Error(std::string("the setting ") + ServicesSettings::kZentrixCipherKey +
                         " is not 32 bytes as 64 hex digits or base64; the partner is not contacted");
    return nullptr;
}

} // namespace app
