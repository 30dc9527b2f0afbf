/*
 * Collects what the program reports about its machine, once, in the DeviceInfo constructor: kernel
 * name, firmware model, processor, memory and a per-install id. The text sources go through
 * ReadFile, and ParseCpuInfo works on text alone, without touching the disk. A source that gives
 * nothing leaves a fallback value, so an unreadable one does not stop construction. The id is the
 * one value written back to disk, so that the next run finds it again.
 */
#include "platform/DeviceInfo.hpp"

#include "platform/Guid.hpp"
#include "platform/InvariantFormat.hpp"
#include "platform/PlatformLog.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <system_error>
#include <thread>

namespace platform {

namespace {

constexpr std::string_view kDeviceIdFile = "device_id";

// A file that cannot be opened gives an empty string, so callers handle missing and empty files
// alike.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Checks the layout only: dashes at 8, 13, 18 and 23, hex digits of either case elsewhere. The
// version digit is not looked at.
bool IsGuid(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const auto c = static_cast<unsigned char>(text[i]);
        if (dash ? c != '-' : !std::isxdigit(c)) {
            return false;
        }
    }
    return true;
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) {
        return NewGuid();
    }
    const auto file = dataFolder / kDeviceIdFile;
    const std::string stored = ReadFile(file);
    if (const auto id = TrimWhiteSpace(stored); IsGuid(id)) {
        return std::string(id);
    }
    std::string id = NewGuid();
    // Written next to the file and renamed over it, so a crash never leaves half an id.
    const auto temporary = dataFolder / (std::string(kDeviceIdFile) + ".tmp");
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    {
        // The inner scope closes the stream, and so flushes the id, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << id << '\n';
    }
    // Replaces the outcome of create_directories in `error`, so the warning depends on the rename
    // alone. The new id is returned either way.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        Log(LogLevel::Warning, "device id could not be saved; a new one will be made next run");
    }
    return id;
}

int MaxFrequencyFromSysfsMhz() {
    std::ifstream in("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long kilohertz = 0;
    in >> kilohertz;
    // From kHz to whole MHz: 3600000 gives 3600. Without the file the value stays 0, which means
    // unknown.
    return static_cast<int>(std::max(0L, kilohertz / 1000));
}

} // namespace

ProcessorInfo DeviceInfo::ParseCpuInfo(std::string_view text) {
    ProcessorInfo info;
    std::string modelName;
    std::string hardware;
    int count = 0;
    double maxMhz = 0.0;
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        const auto line = text.substr(0, end);
        // The last line may lack its line break; `end + 1` would then pass the end of the text,
        // hence the clamp.
        text.remove_prefix(std::min(end + 1, text.size()));
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const auto key = TrimWhiteSpace(line.substr(0, colon));
        const auto value = TrimWhiteSpace(line.substr(colon + 1));
        if (key == "processor") {
            ++count;
        } else if (key == "model name" && modelName.empty()) {
            // The entry repeats for each logical processor; the first one is kept.
            modelName = value;
        } else if (key == "Hardware") {
            hardware = value;
        } else if (key == "cpu MHz") {
            try {
                maxMhz = std::max(maxMhz, std::stod(std::string(value)));
            } catch (const std::exception&) {
                // An unreadable frequency is simply not counted.
            }
        }
    }
    if (!modelName.empty()) {
        info.type = modelName;
    } else if (!hardware.empty()) {
        info.type = hardware; // ARM boards name the chip here
    }
    info.count = count;
    // Adding 0.5 before the cast rounds to the nearest MHz: 2893.6 gives 2894.
    info.frequencyMhz = static_cast<int>(maxMhz + 0.5);
    return info;
}

DeviceInfo::DeviceInfo(DeviceInfoSettings settings, UrlOpener urlOpener)
    : _settings(std::move(settings)), _urlOpener(std::move(urlOpener)) {
    utsname system{};
    _operatingSystem = uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : "Linux";

    const std::string model = ReadFile(_settings.deviceModelFile);
    _deviceModel = TrimWhiteSpace(model).empty() ? "PC" : std::string(TrimWhiteSpace(model));

    _processor = ParseCpuInfo(ReadFile(_settings.cpuInfoFile));
    if (_processor.count <= 0) {
        // hardware_concurrency may return 0 when it cannot tell, so at least 1 is reported.
        _processor.count = std::max(1u, std::thread::hardware_concurrency());
    }
    if (_processor.frequencyMhz <= 0) {
        _processor.frequencyMhz = MaxFrequencyFromSysfsMhz();
    }

    struct sysinfo memory {};
    if (sysinfo(&memory) == 0) {
        // totalram counts blocks of mem_unit bytes, so the product is the size in bytes.
        _systemMemoryMb = static_cast<std::int64_t>(memory.totalram) * memory.mem_unit / (1024 * 1024);
    }

    _deviceId = LoadOrCreateDeviceId(_settings.dataFolder);
}

} // namespace platform
