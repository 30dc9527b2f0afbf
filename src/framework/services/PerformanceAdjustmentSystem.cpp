/*
 * Turns hardware figures into scores and the scores into a quality level. Initialization measures
 * the device, chooses a level with the configured or default bands, passes it to the setter if
 * there is one, and only then marks the system ready. The choice itself is static and depends on
 * its arguments alone, so it can be run without a device.
 */
#include "framework/services/PerformanceAdjustmentSystem.hpp"

#include "framework/serializers/JsonRecord.hpp"
#include "framework/systems/KestrionSystem_Configurable.hpp"
#include "platform/DeviceInfo.hpp"

template class KestrionSystem_Configurable<PerformanceAdjustmentSettings>;

DeviceRating DeviceRating::Measure(const platform::DeviceInfo& device) {
    DeviceRating rating;
    rating.graphicsMemoryMb = static_cast<float>(device.GraphicsMemoryMb());
    rating.shaderLevel = static_cast<float>(device.GraphicsShaderLevel());
    rating.systemMemoryMb = static_cast<float>(device.SystemMemoryMb());
    rating.processorCount = static_cast<float>(device.ProcessorCount());
    rating.processorFrequencyMhz = static_cast<float>(device.ProcessorFrequencyMhz());
    rating.deviceModel = device.DeviceModel();
    rating.ComputeScores();
    return rating;
}

// Must run after the inputs are filled in. For example, 2048 MB of graphics memory and shader
// level 50 give 3.125 + 2.5 = 5.625, 4096 MB of system memory gives 8, and 8 processors at 2400
// MHz give 6 + 4 = 10. The total is 23.625 and the average, a sixth of it, 3.9375.
void DeviceRating::ComputeScores() {
    GraphicsScore = graphicsMemoryMb / 1024.0f * 1.5625f + shaderLevel / 25.0f * 1.25f;
    MemoryScore = systemMemoryMb / 512.0f;
    ProcessorScore = processorCount * 0.75f + processorFrequencyMhz / 600.0f;
    TotalScore = (GraphicsScore + MemoryScore + ProcessorScore) * operatingSystemMultiplier;
    AverageScore = TotalScore / 6.0f;
    TotalRam = systemMemoryMb;
}

PerformanceAdjustmentSystem::PerformanceAdjustmentSystem(std::string name, const platform::DeviceInfo& device,
                                                         QualityLevelSetter setQualityLevel)
    : KestrionSystem_Configurable(std::move(name)), _device(device),
      _setQualityLevel(std::move(setQualityLevel)) {}

int PerformanceAdjustmentSystem::ChooseQualityLevel(const DeviceRating& rating,
                                                    const PerformanceAdjustmentSettings& settings) {
    const std::vector<float>& bands = settings.qualityBands;
    // A memory score below 2 means less than 1024 MB of system memory.
    if (rating.GraphicsScore < 2 || rating.MemoryScore < 2 || bands.size() < 2) {
        return 0;
    }
    // Truncation drops the fraction before the bands are compared: 3.9375 becomes 3, the first
    // default band above it is 4, at index 3, and so the level is 3. A score equal to a band moves
    // past it. The search expects the bands in ascending order.
    const auto score = static_cast<float>(
        static_cast<int>(settings.useAverageScore ? rating.AverageScore : rating.TotalScore));
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (bands[i] > score) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(bands.size()) - 1;
}

void PerformanceAdjustmentSystem::Initialize() {
    KestrionSystem::Initialize();
    _deviceRating = DeviceRating::Measure(_device);
    const PerformanceAdjustmentSettings* configured = config();
    _currentQualityLevel = ChooseQualityLevel(
        *_deviceRating, configured != nullptr ? *configured : PerformanceAdjustmentSettings{});
    if (_setQualityLevel) {
        _setQualityLevel(_currentQualityLevel);
    }
    // Level 0 is the only one that turns particles off.
    _canUseParticles = _currentQualityLevel > 0;
    MarkInitialized();
}

TALLYWORKS_JSON_RECORD_DEFINE(PerformanceAdjustmentSettings, qualityBands, useAverageScore)
