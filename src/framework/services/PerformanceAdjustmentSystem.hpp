#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/systems/KestrionSystem_ConfigurableFwd.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DeviceInfo;
}

// The device's measured inputs and the scores made of them.
struct DeviceRating {
    float graphicsMemoryMb = 0;
    float shaderLevel = 0;
    float systemMemoryMb = 0;
    float processorCount = 0;
    float processorFrequencyMhz = 0;
    float operatingSystemMultiplier = 1.0f;
    std::string deviceModel;

    float GraphicsScore = 0;
    float MemoryScore = 0;
    float ProcessorScore = 0;
    float TotalScore = 0;
    float AverageScore = 0;
    float TotalRam = 0;

    static DeviceRating Measure(const platform::DeviceInfo& device);
    void ComputeScores();
};

struct PerformanceAdjustmentSettings {
    std::vector<float> qualityBands{1, 2, 3, 4, 5};
    bool useAverageScore = true;
};
TALLYWORKS_JSON_RECORD_DECLARE(PerformanceAdjustmentSettings)

extern template class KestrionSystem_Configurable<PerformanceAdjustmentSettings>;

// Rates the device at start and picks the rendering quality level from the rating, with
// the bands of "GameConfig_PerformanceAdjustmentSystem" (or the defaults without one).
class PerformanceAdjustmentSystem : public KestrionSystem_Configurable<PerformanceAdjustmentSettings> {
public:
    // Applies the chosen quality level to the renderer; may be empty.
    using QualityLevelSetter = std::function<void(int level)>;

    PerformanceAdjustmentSystem(std::string name, const platform::DeviceInfo& device,
                                QualityLevelSetter setQualityLevel = {});

    std::string configName() const override { return "GameConfig_" + Name(); }

    void Initialize() override;

    // The level for a rating: 0 on weak graphics or memory or with fewer than two bands,
    // else the first band above the (truncated) score, or the last band.
    static int ChooseQualityLevel(const DeviceRating& rating, const PerformanceAdjustmentSettings& settings);

    // −1 while no rating exists.
    float GraphicsScore() const { return _deviceRating ? _deviceRating->GraphicsScore : -1.0f; }
    float MemoryScore() const { return _deviceRating ? _deviceRating->MemoryScore : -1.0f; }
    float ProcessorScore() const { return _deviceRating ? _deviceRating->ProcessorScore : -1.0f; }
    float TotalScore() const { return _deviceRating ? _deviceRating->TotalScore : -1.0f; }
    float AverageScore() const { return _deviceRating ? _deviceRating->AverageScore : -1.0f; }

    int CurrentQualityLevel() const { return _currentQualityLevel; }
    bool CanUseParticles() const { return _canUseParticles; }

private:
    const platform::DeviceInfo& _device;
    QualityLevelSetter _setQualityLevel;
    std::optional<DeviceRating> _deviceRating;
    int _currentQualityLevel = 0;
    bool _canUseParticles = false;
};
