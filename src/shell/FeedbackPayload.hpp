#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"

#include <string>

namespace platform {
class DeviceInfo;
}

namespace Kestrion::Tallyworks::UI {

// What the feedback collector receives: the player's text and what the maker needs to
// reproduce the report. Every member is text, in this order on the wire.
struct FeedbackPayload {
    std::string theme;
    std::string level;
    std::string localization;
    std::string version;
    std::string device;
    std::string resolution;
    std::string os;
    std::string cpu;
    std::string gpu;
    std::string ram;
    std::string device_id;
    std::string advertising_id;
    std::string app;
    std::string platform;
    std::string feedback;

    // Everything but the level, the language, the advertising id and the text, from the
    // device and the graphics API that draws the game.
    static FeedbackPayload FromDevice(const platform::DeviceInfo& device, const std::string& graphicsApi);
    // "{0:N2}GB" of the memory size in MB over 1024.
    static std::string Gigabytes(long long memoryMb);
};
TALLYWORKS_JSON_RECORD_DECLARE(FeedbackPayload)

} // namespace Kestrion::Tallyworks::UI
