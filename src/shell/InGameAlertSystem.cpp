/*
 * Decides at initialization whether a configured alert is due and, if so, makes its popup and
 * fills it in the player's language. The popup then waits: when the trigger event fires, the
 * system stores the time and passes the trigger on over the bus, where the popup listens. The
 * stored time is what the next due check reads.
 */
#include "shell/InGameAlertSystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "framework/variables/SystemLanguage.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/DateTimeFormat.hpp"
#include "platform/PreferenceStore.hpp"
#include "shell/InGameAlertPopup.hpp"
#include "shell/InGameAlertSystemDataVariable.hpp"

#include <utility>

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::InGameAlert::InGameAlertEvents;

InGameAlertSystem::InGameAlertSystem(Wiring wiring, std::string name)
    : KestrionSystem(std::move(name)), _wiring(std::move(wiring)) {}

InGameAlertSystem::~InGameAlertSystem() {
    // The flag is set only after subscribing to a non-null event, so the dereference needs no
    // check of its own. Leaving the subscription behind would let the event call a destroyed
    // system.
    if (_followsTrigger) {
        _wiring.config.triggerPopup->Unsubscribe(engine::Bind<&InGameAlertSystem::TriggerPopup>(this));
    }
}

void InGameAlertSystem::Register(KestrionSystemsRegistry& registry, Wiring wiring) {
    // The factory captures its own copy of the wiring, so it can run after Register has returned.
    // The objects the wiring points to must still live then.
    registry.RegisterSystem(std::string(kSystemName), [wiring](const std::string& name) {
        return std::make_unique<InGameAlertSystem>(wiring, name);
    });
}

void InGameAlertSystem::Initialize() {
    KestrionSystem::Initialize();
    // Points into the data variable's own value instead of copying it; null when there is no
    // variable or it holds no record.
    const auto* record = _wiring.data != nullptr && _wiring.data->Value() ? &*_wiring.data->Value() : nullptr;
    // The null test comes first because the tests after it read the record. An existing popup
    // stops a repeated Initialize from making a second one.
    if (record != nullptr && record->messageActive && ShouldShowMessage() && record->IsValid() &&
        _popup == nullptr && _wiring.popupTemplate) {
        _popup = _wiring.popupTemplate();
        if (_popup != nullptr) {
            const SystemLanguage language = _wiring.config.languageVariable != nullptr
                                                ? _wiring.config.languageVariable->Value()
                                                : SystemLanguage::English;
            // The popup is filled, and so listening on the bus, before the system follows the
            // trigger; in the other order a trigger could be passed on with no popup to hear it.
            _popup->SetData(*record, LanguageName(language));
            if (_wiring.config.triggerPopup != nullptr && !_followsTrigger) {
                _wiring.config.triggerPopup->Subscribe(engine::Bind<&InGameAlertSystem::TriggerPopup>(this));
                _followsTrigger = true;
            }
        }
    }
    // Reached on every path, so an alert that is absent, invalid or not due does not hold up
    // whatever waits for this system.
    MarkInitialized();
}

bool InGameAlertSystem::ShouldShowMessage() const {
    if (_wiring.alwaysShow) {
        return true;
    }
    const std::optional<InGameAlertSystemData> record =
        _wiring.data != nullptr ? _wiring.data->Value() : std::nullopt;
    const int level = _wiring.config.levelVariable != nullptr ? _wiring.config.levelVariable->Value() : 0;
    // The starting level itself qualifies: with a starting level of 5, level 4 is refused and
    // level 5 goes on to the time rule.
    if (record && level < record->startingLevel) {
        return false;
    }
    const std::optional<std::string> stored =
        _wiring.preferences != nullptr ? _wiring.preferences->GetString(LastTimeMessageShown) : std::nullopt;
    if (!stored) {
        return true;
    }
    // A stored time that does not read counts as none: the alert is not kept away for good.
    const std::optional<platform::DateTime> last = platform::ParseIso8601(*stored);
    if (!last) {
        UILogger::Warn("the last time the alert showed does not read; taken as never", {"InGameAlertSystem"});
        return true;
    }
    const int hours = record ? record->hoursBetweenPopups : 0;
    // Both times are in UTC before the subtraction, as the stored one was taken from the local
    // clock. With 24 hours between popups, 23.5 elapsed hours are refused and exactly 24 are
    // enough. Without a record the wait is 0 hours.
    return (platform::DateTime::UtcNow() - last->ToUniversalTime()).TotalHours() >= hours;
}

void InGameAlertSystem::SaveMessageShow() {
    if (_wiring.preferences != nullptr) {
        _wiring.preferences->SetString(LastTimeMessageShown,
                                       platform::FormatRoundTrip(platform::DateTime::Now()));
        // Kept through a crash, without the main thread waiting on the disk.
        _wiring.preferences->FlushInBackground();
    }
}

void InGameAlertSystem::TriggerPopup() {
    // The time is stored before the bus is told, so the wait starts from the trigger even when no
    // bus exists to pass it on.
    SaveMessageShow();
    if (Facade* bus = Facade::Instance()) {
        bus->Notify(InGameAlertEvents::OnPopupTriggered);
    }
}
