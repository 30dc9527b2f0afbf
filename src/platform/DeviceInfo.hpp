#pragma once

#include "platform/ListenerList.hpp"
#include "platform/UrlOpener.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// What /proc/cpuinfo says about the processor; fields it does not give keep these values.
struct ProcessorInfo {
    std::string type = "Unknown processor";
    int count = 0;        // 0: unknown (DeviceInfo then asks the standard library)
    int frequencyMhz = 0; // the highest "cpu MHz" listed
};

struct DeviceInfoSettings {
    std::string productName = "Tallyworks";
    std::string version = "0.0.0";
    std::string identifier = "com.kestrion.tallyworks";
    // The per-install id lives in a file "device_id" here.
    std::filesystem::path dataFolder;
    // Linux reports no dedicated graphics memory to a program; the setting stands in.
    int graphicsMemoryMb = 0;
    int graphicsShaderLevel = 0;
    std::filesystem::path cpuInfoFile = "/proc/cpuinfo";
    std::filesystem::path deviceModelFile = "/sys/devices/virtual/dmi/id/product_name";
};

// Application and device information, read once at construction (screen values are set
// later by the window), the low-memory notice and opening addresses in the browser.
class DeviceInfo {
public:
    explicit DeviceInfo(DeviceInfoSettings settings, UrlOpener urlOpener = {});

    static ProcessorInfo ParseCpuInfo(std::string_view text);

    const std::string& ProductName() const { return _settings.productName; }
    const std::string& Version() const { return _settings.version; }
    const std::string& Identifier() const { return _settings.identifier; }
    std::string_view PlatformName() const { return "Linux"; }
    // Kernel name and release, e.g. "Linux 6.1.0-18-amd64".
    const std::string& OperatingSystem() const { return _operatingSystem; }
    // The machine's product name from the firmware, or "PC".
    const std::string& DeviceModel() const { return _deviceModel; }
    // Deliberately the model, not the host name: host names often carry the owner's name
    // and this text goes to analytics.
    const std::string& DeviceName() const { return _deviceModel; }
    const std::string& ProcessorType() const { return _processor.type; }
    int ProcessorCount() const { return _processor.count; }
    int ProcessorFrequencyMhz() const { return _processor.frequencyMhz; }
    std::int64_t SystemMemoryMb() const { return _systemMemoryMb; }
    int GraphicsMemoryMb() const { return _settings.graphicsMemoryMb; }
    int GraphicsShaderLevel() const { return _settings.graphicsShaderLevel; }

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    float ScreenDpi() const { return _screenDpi; }
    void SetScreenSize(int width, int height) {
        _screenWidth = width;
        _screenHeight = height;
    }
    void SetScreenDpi(float dpi) { _screenDpi = dpi; }

    // A random GUID made on first use and kept in the data folder; a new one replaces a
    // missing or unreadable file. Without a data folder it lasts for the run.
    const std::string& DeviceUniqueIdentifier() const { return _deviceId; }
    // A desktop has no advertising id: the all-zero GUID, as a phone with ad tracking
    // limited reports it, so nothing can follow the player across apps.
    std::string_view AdvertisingId() const { return "00000000-0000-0000-0000-000000000000"; }

    ListenerList<>::Id AddLowMemoryListener(std::function<void()> listener) {
        return _lowMemory.Add(std::move(listener));
    }
    void RemoveLowMemoryListener(ListenerList<>::Id id) { _lowMemory.Remove(id); }
    // Called by the engine when the system reports memory pressure.
    void RaiseLowMemory() const { _lowMemory.Raise(); }

    bool OpenUrl(std::string_view url) const { return _urlOpener.Open(url); }

private:
    DeviceInfoSettings _settings;
    UrlOpener _urlOpener;
    std::string _operatingSystem;
    std::string _deviceModel;
    ProcessorInfo _processor;
    std::int64_t _systemMemoryMb = 0;
    std::string _deviceId;
    int _screenWidth = 0;
    int _screenHeight = 0;
    float _screenDpi = 0.0f;
    ListenerList<> _lowMemory;
};

} // namespace platform
