/*
 * Turns device readings into the display-ready strings of a feedback report, and names the
 * record's fields for the JSON serializer. Formatting happens here, so the record itself holds
 * nothing but text. Fields that no device reading supplies are left as empty strings for the
 * caller.
 */
#include "shell/FeedbackPayload.hpp"

#include "framework/serializers/JsonRecord.hpp"
#include "platform/DeviceInfo.hpp"

#include <cmath>
#include <cstdio>

namespace Kestrion::Tallyworks::UI {

// With a height of 2400, a width of 1080 and a density of 402.6, the resolution reads "2400 x 1080
// @403 dpi", as lround goes to the nearest whole number.
FeedbackPayload FeedbackPayload::FromDevice(const platform::DeviceInfo& device,
                                            const std::string& graphicsApi) {
    FeedbackPayload payload;
    payload.version = device.Version();
    payload.device = device.DeviceModel();
    // Height first: a portrait phone reads as it stands.
    payload.resolution = std::to_string(device.ScreenHeight()) + " x " +
                         std::to_string(device.ScreenWidth()) + " @" +
                         std::to_string(static_cast<int>(std::lround(device.ScreenDpi()))) + " dpi";
    payload.os = device.OperatingSystem();
    payload.cpu = "type x cores: " + device.ProcessorType() + " x " + std::to_string(device.ProcessorCount());
    payload.gpu = "graphicsDeviceVersion @ graphicsShaderLevel: " + graphicsApi + " @" +
                  std::to_string(device.GraphicsShaderLevel());
    payload.ram = Gigabytes(device.SystemMemoryMb());
    payload.device_id = device.DeviceUniqueIdentifier();
    payload.app = device.Identifier();
    payload.platform = std::string(device.PlatformName());
    return payload;
}

std::string FeedbackPayload::Gigabytes(long long memoryMb) {
    char text[64];
    // Dividing as double keeps the fraction: 5850 MB gives "5.71GB", where integer division would
    // give 5.
    std::snprintf(text, sizeof text, "%.2fGB", static_cast<double>(memoryMb) / 1024.0);
    return text;
}

TALLYWORKS_JSON_RECORD_DEFINE(FeedbackPayload, theme, level, localization, version, device, resolution, os,
                              cpu, gpu, ram, device_id, advertising_id, app, platform, feedback)

} // namespace Kestrion::Tallyworks::UI
