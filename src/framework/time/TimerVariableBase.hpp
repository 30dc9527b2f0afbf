#pragma once

#include "framework/logging/LogChannel.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/time/ITimerUpdater.hpp"
#include "framework/time/TimeUpdater.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <string>
#include <utility>

namespace Kestrion::Utils::Time {

// A persisted timer whose record T is kept as compact JSON. Running means ticked by the
// time updater once per second; a timer going away leaves the updater first, so the
// updater never ticks a dead timer.
template <class T>
class TimerVariableBase : public ReactiveVariable_CustomSerialized<T, CustomSerializer_JSON<T>>,
                          public ITimerUpdater {
public:
    TimerVariableBase(std::string key, T defaultValue, std::string fileId = "systems")
        : ReactiveVariable_CustomSerialized<T, CustomSerializer_JSON<T>>(
              std::move(key), std::move(defaultValue), std::move(fileId)) {}
    TimerVariableBase(const TimerVariableBase&) = delete;
    TimerVariableBase& operator=(const TimerVariableBase&) = delete;
    ~TimerVariableBase() override {
        if (TimeUpdater* updater = TimeUpdater::Existing()) {
            updater->Unsubscribe(*this);
        }
    }

    virtual void Start() {
        if (TimeUpdater* updater = TimeUpdater::Instance()) {
            updater->Subscribe(*this);
        } else {
            TimeLogger::Error(this->Key() + " cannot tick without a running engine", {"TimerVariableBase"});
        }
        _isRunning = true;
    }
    virtual void Stop() {
        if (TimeUpdater* updater = TimeUpdater::Existing()) {
            updater->Unsubscribe(*this);
        }
        _isRunning = false;
    }
    void Update() override = 0;

    bool IsRunning() const { return _isRunning; }

protected:
    bool _isRunning = false;
};

} // namespace Kestrion::Utils::Time
