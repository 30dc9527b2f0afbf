/*
 * Fills one row of the performance panel: the row's option picks both the name shown and the score
 * read from the performance system. A new option needs a case in both switches.
 */
#include "devtools/DebugPerformanceRow.hpp"

#include "engine/ui/Label.hpp"
#include "framework/services/PerformanceAdjustmentSystem.hpp"
#include "platform/InvariantFormat.hpp"

#include <string>

std::string_view PerformanceOptionName(PerformanceOption option) {
    switch (option) {
    case PerformanceOption::GraphicsScore:
        return "GraphicsScore";
    case PerformanceOption::MemoryScore:
        return "MemoryScore";
    case PerformanceOption::ProcessorScore:
        return "ProcessorScore";
    case PerformanceOption::TotalScore:
        return "TotalScore";
    }
    // Reached only by a value outside the four named options.
    return "";
}

namespace {

float Score(const PerformanceAdjustmentSystem* system, PerformanceOption option) {
    if (system == nullptr) {
        // Stands for no score, both without a system and for an unknown option.
        return -1.0f;
    }
    switch (option) {
    case PerformanceOption::GraphicsScore:
        return system->GraphicsScore();
    case PerformanceOption::MemoryScore:
        return system->MemoryScore();
    case PerformanceOption::ProcessorScore:
        return system->ProcessorScore();
    case PerformanceOption::TotalScore:
        return system->TotalScore();
    }
    return -1.0f;
}

} // namespace

// The two labels are independent: a row missing one still fills the other.
void DebugPerformanceRow::Show(const PerformanceAdjustmentSystem* system) const {
    if (nameText != nullptr) {
        nameText->SetText(std::string(PerformanceOptionName(performanceOption)));
    }
    if (valueText != nullptr) {
        valueText->SetText(platform::FormatFloat(Score(system, performanceOption)));
    }
}
