/*
 * Fills a popup from an alert record, keeps it invisible until the bus announces the trigger, then
 * fades it in and handles its buttons. Showing and closing both go through ToggleInGameAlert,
 * which keeps button handlers, raycaster, fade and the showing flag in step. Each way in or out
 * first reports its own status to analytics. SetData must run before the popup can react, because
 * it stores the record and subscribes to the trigger.
 */
#include "shell/InGameAlertPopup.hpp"

#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <algorithm>
#include <cctype>
#include <string>

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::InGameAlert::InGameAlertEvents;
using Kestrion::Tallyworks::Analytics::CustomAnalyticsShortcuts;

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length test must come first: std::equal reads as many characters from the text as the
    // prefix has, and would run past the end of a shorter one.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The cast matters where char is signed, since std::tolower is undefined for
               // negative values other than EOF.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

void SetText(engine::ui::Label* label, const std::vector<std::string>& texts, int index) {
    // An index outside the list, as with an empty or shorter translation list, leaves the label's
    // present text in place.
    if (label != nullptr && index >= 0 && static_cast<std::size_t>(index) < texts.size()) {
        label->SetText(texts[static_cast<std::size_t>(index)]);
    }
}

} // namespace

bool InGameAlertPopup::IsWebLink(std::string_view url) {
    const bool web = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
    // A bare scheme is no address; control characters have no place in one.
    return web && url.find("://") + 3 < url.size() && std::none_of(url.begin(), url.end(), [](char c) {
               return std::iscntrl(static_cast<unsigned char>(c));
           });
}

void InGameAlertPopup::SetData(const InGameAlertSystemData& newData, std::string_view language) {
    data = newData;
    if (_parts.canvasGroup != nullptr) {
        // Hidden before the texts change; the fade in ToggleInGameAlert brings it back.
        _parts.canvasGroup->SetAlpha(0.0f);
    }
    const int index = data.GetLanguageIndex(language);
    SetText(_parts.headerText, data.header, index);
    SetText(_parts.contentText, data.content, index);
    SetText(_parts.primaryButtonText, data.primaryButton, index);
    if (_parts.secondaryButton != nullptr) {
        _parts.secondaryButton->Owner().SetActive(data.HasUrl());
    }
    if (data.HasUrl()) {
        SetText(_parts.secondaryButtonText, data.secondaryButton, index);
    }
    // Subscribing comes last: a trigger raised earlier can show the popup at once, and the record
    // and texts must be in place by then.
    if (Facade* bus = Facade::Instance()) {
        bus->AddSubscriber(InGameAlertEvents::OnPopupTriggered,
                           engine::Bind<&InGameAlertPopup::ShowInGameAlert>(this), this, true, true);
    }
}

void InGameAlertPopup::ShowInGameAlert() {
    Report("shown");
    ToggleInGameAlert(true);
}

void InGameAlertPopup::ToggleInGameAlert(bool isActive) {
    for (auto [button, handler] :
         {std::pair{_parts.primaryButton, engine::Bind<&InGameAlertPopup::PrimaryButton>(this)},
          std::pair{_parts.secondaryButton, engine::Bind<&InGameAlertPopup::SecondaryButton>(this)}}) {
        if (button == nullptr) {
            continue;
        }
        // Removed first, so that showing twice does not answer a press twice.
        button->OnClick().Remove(handler);
        if (isActive) {
            button->OnClick().Add(handler);
        }
    }
    // Switched at once rather than when the fade ends, so a popup that is fading out no longer
    // takes taps.
    if (_parts.graphicRaycaster != nullptr) {
        _parts.graphicRaycaster->SetEnabled(isActive);
    }
    // A fade still running is stopped first, or two tweens would pull the same alpha in opposite
    // directions when the popup is closed while still appearing.
    _fadingTween.Kill();
    if (_parts.canvasGroup != nullptr) {
        _fadingTween =
            engine::tween::DOFade(*_parts.canvasGroup, isActive ? 1.0f : 0.0f, _parts.fadeDuration);
    }
    if (_parts.isShowing != nullptr) {
        _parts.isShowing->SetValue(isActive);
    }
}

void InGameAlertPopup::PrimaryButton() {
    Report("primary_button");
    // Without a link or an opener the press simply closes the popup. A refused link closes it too,
    // so bad data cannot trap the player here.
    if (data.HasUrl() && _parts.openUrl) {
        if (IsWebLink(data.url)) {
            _parts.openUrl(data.url);
        } else {
            UILogger::Warn("the alert's link is not a web address; not opened", {"InGameAlertPopup"});
        }
    }
    ToggleInGameAlert(false);
}

void InGameAlertPopup::SecondaryButton() {
    Report("secondary_button");
    ToggleInGameAlert(false);
}

void InGameAlertPopup::Close() {
    Report("outside_area");
    ToggleInGameAlert(false);
}

void InGameAlertPopup::OnDestroy() {
    // The fade works on the canvas group and the bus holds a handler bound to this object, so both
    // are ended before the popup goes away. The subscriber is found by the same owner pointer that
    // SetData passed.
    _fadingTween.Kill();
    if (Facade* bus = Facade::Instance()) {
        bus->RemoveSubscribers(InGameAlertEvents::OnPopupTriggered, this);
    }
}

void InGameAlertPopup::Report(const char* status) {
    CustomAnalyticsShortcuts::LogEvent("in_game_alert", "status", status);
}
