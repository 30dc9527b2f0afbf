/*
 * Runs a text form that checks its input as it changes and posts it with a report on the device.
 * Opening clears the field and runs the same check as an edit, so the counter and the send button
 * agree from the start. Sending reads the field afresh, applies the same limits, builds the
 * payload, hands the request over and steps back to the previous screen. Between opening and
 * closing, the placeholder follows the language variable. Widgets and services are tested for null
 * before use, so a partly wired popup still works.
 */
#include "shell/FeedbackPopupController.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/services/ServicesSettings.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/DeviceInfo.hpp"
#include "shell/ui/UISystem.hpp"

#include <utility>

namespace Kestrion::Tallyworks::UI {

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Attribution::AttributionCommands;

namespace {

// Characters as the player counts them: UTF-8 code points, not bytes.
int CodePoints(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        // Continuation bytes have the form 10xxxxxx and are skipped, so only the first byte of a
        // sequence counts. "é" is C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does not,
        // which gives 1. A symbol built from several code points counts once for each.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

} // namespace

FeedbackPopupController::FeedbackPopupController(UIBehaviourSettings settings, FeedbackPopupSettings feedback)
    : QueueableScreen(std::move(settings)), _feedback(std::move(feedback)) {}

void FeedbackPopupController::OnOpened() {
    QueueableScreen::OnOpened();
    if (_feedback.sendButton != nullptr) {
        _feedback.sendButton->SetInteractable(false);
    }
    if (_feedback.inputField != nullptr) {
        _feedback.inputField->SetText("");
    }
    // Called directly so that the counter shows "0/16" in red and the button is dimmed, whether or
    // not SetText reports a change.
    OnInputValueChanged("");
    LocalizePlaceholder();
    // The flag keeps a second opening without a close between from subscribing twice.
    if (_feedback.currentLanguage != nullptr && !_followingLanguage) {
        _feedback.currentLanguage->Subscribe(
            engine::Bind<&FeedbackPopupController::LocalizePlaceholder>(this));
        _followingLanguage = true;
    }
}

void FeedbackPopupController::OnClosed() {
    QueueableScreen::OnClosed();
    // The flag is set only after the variable was found non-null, so it also guards the
    // dereference below. Unsubscribing needs the same method and object as the subscription.
    if (_followingLanguage) {
        _feedback.currentLanguage->Unsubscribe(
            engine::Bind<&FeedbackPopupController::LocalizePlaceholder>(this));
        _followingLanguage = false;
    }
}

void FeedbackPopupController::LocalizePlaceholder() {
    if (_feedback.placeholderText != nullptr && _feedback.localizationSystem != nullptr) {
        _feedback.placeholderText->SetText(
            _feedback.localizationSystem->Localize("enter_text", TextCase::AsIs));
    }
}

// Both limits are inclusive: 16 and 600 characters can be sent, 15 and 601 cannot.
void FeedbackPopupController::OnInputValueChanged(const std::string& text) {
    const int length = CodePoints(text);
    const bool valid = length >= kMinLength && length <= kMaxLength;
    if (_feedback.textLength != nullptr) {
        // The number after the slash is the limit that matters next: 5 characters show "5/16" in
        // red, 40 show "40/600" in white, and 601 show "601/600" in red.
        _feedback.textLength->SetText(std::to_string(length) + "/" +
                                      std::to_string(length < kMinLength ? kMinLength : kMaxLength));
        _feedback.textLength->SetColor(valid ? engine::Color::White() : engine::Color{1, 0, 0, 1});
    }
    if (_feedback.sendButton != nullptr) {
        _feedback.sendButton->SetInteractable(valid);
    }
    if (_feedback.sendButtonGroup != nullptr) {
        _feedback.sendButtonGroup->SetAlpha(valid ? 1.0f : kDisabledAlpha);
    }
}

// Missing sources do not stop the report: without a device its fields stay empty, and without a
// level variable the level is sent as "0". The device part comes first because it creates the
// whole record, which the later lines then add to.
FeedbackPayload FeedbackPopupController::Payload(const std::string& text) const {
    FeedbackPayload payload = _feedback.device != nullptr
                                  ? FeedbackPayload::FromDevice(*_feedback.device, _feedback.graphicsApi)
                                  : FeedbackPayload{};
    payload.level = std::to_string(_feedback.currentLevel != nullptr ? _feedback.currentLevel->Value() : 0);
    if (_feedback.currentLanguage != nullptr) {
        payload.localization = std::string(LanguageName(_feedback.currentLanguage->Value()));
    }
    if (Facade* bus = Facade::Instance()) {
        payload.advertising_id =
            bus->ExecuteWithDefault<std::string>(AttributionCommands::GetAdvertisingId, std::string());
    }
    payload.feedback = text;
    return payload;
}

void FeedbackPopupController::SendFeedback() {
    const std::string text = _feedback.inputField != nullptr ? _feedback.inputField->Text() : std::string();
    const int length = CodePoints(text);
    // The button is off outside the limits; a press that slips through sends nothing.
    if (length < kMinLength || length > kMaxLength) {
        return;
    }
    const std::string url = JoinUrl(_feedback.collectorUrl, kCollectorPath);
    if (_feedback.http != nullptr && !url.empty()) {
        // The payload is built and serialized before the popup steps back, so the request depends
        // on neither the input field nor the popup's later state.
        platform::HttpRequest request = platform::HttpRequest::PostJson(url, WriteJsonRecord(Payload(text)));
        request.headers.emplace_back("Content-Type", "application/json");
        request.timeout = kTimeout;
        // The player's own words: kept out of the log.
        request.isPrivate = true;
        // The reply handler captures nothing, so it touches no popup state however late it runs.
        // It writes both log lines for each reply, successful or not.
        _requests.Add(_feedback.http->Send(std::move(request), [](const platform::HttpResponse& reply) {
            UILogger::Info("REQ sent with err: " + reply.error);
            UILogger::Info("REQ sent with response: " + std::to_string(reply.statusCode));
        }));
    } else {
        UILogger::Warn("no feedback collector address: the feedback is not sent");
    }
    // Reached whether the request was started or there was nowhere to send it. Only text outside
    // the limits, which returns earlier, leaves the popup open for correction.
    if (UISystem* system = GetUISystem()) {
        system->OnBack();
    }
}

} // namespace Kestrion::Tallyworks::UI
