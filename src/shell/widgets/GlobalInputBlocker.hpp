#pragma once

#include "engine/Component.hpp"

class ProcessesVariable;

namespace engine::ui {
class EventSystem;
}

// Turns all UI input off while any blocking process runs, and back on when the last
// one ends.
class GlobalInputBlocker : public engine::Component {
public:
    GlobalInputBlocker(ProcessesVariable& globalInputBlocked, engine::ui::EventSystem& eventSystem);

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void OnProcessesChanged();

    ProcessesVariable& _globalInputBlocked;
    engine::ui::EventSystem& _eventSystem;
};
