#pragma once

#include "devtools/DebugPerformanceRow.hpp"
#include "shell/ui/UIBehaviour.hpp"

#include <vector>

// The performance panel: the device's scores as the performance system rated them,
// shown each time the panel opens.
class DebugPerformanceController : public UIBehaviour {
public:
    DebugPerformanceController(UIBehaviourSettings settings,
                               const PerformanceAdjustmentSystem* performanceAdjustmentSystem,
                               std::vector<DebugPerformanceRow> rows);

    void OnOpened() override;

private:
    const PerformanceAdjustmentSystem* _performanceAdjustmentSystem;
    std::vector<DebugPerformanceRow> _rows;
};
