#pragma once

#include <string_view>

class PerformanceAdjustmentSystem;

namespace engine::ui {
class Label;
}

enum class PerformanceOption { GraphicsScore = 0, MemoryScore = 1, ProcessorScore = 2, TotalScore = 3 };

std::string_view PerformanceOptionName(PerformanceOption option);

// One line of the performance panel: a score's name and value.
struct DebugPerformanceRow {
    PerformanceOption performanceOption = PerformanceOption::TotalScore;
    engine::ui::Label* nameText = nullptr;
    engine::ui::Label* valueText = nullptr;

    // The score shows −1 without a system or before the device was rated.
    void Show(const PerformanceAdjustmentSystem* system) const;
};
