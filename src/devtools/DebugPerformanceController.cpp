/*
 * Has each row read its score again on every opening. The performance system may be null, in which
 * case the rows show the value for a missing score.
 */
#include "devtools/DebugPerformanceController.hpp"

#include <utility>

DebugPerformanceController::DebugPerformanceController(
    UIBehaviourSettings settings, const PerformanceAdjustmentSystem* performanceAdjustmentSystem,
    std::vector<DebugPerformanceRow> rows)
    : UIBehaviour(std::move(settings)), _performanceAdjustmentSystem(performanceAdjustmentSystem),
      _rows(std::move(rows)) {}

void DebugPerformanceController::OnOpened() {
    UIBehaviour::OnOpened();
    for (const DebugPerformanceRow& row : _rows) {
        row.Show(_performanceAdjustmentSystem);
    }
}
