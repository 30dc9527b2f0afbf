#pragma once

#include "platform/HttpClient.hpp"
#include "shell/FeedbackPayload.hpp"
#include "shell/QueueableScreen.hpp"

#include <chrono>
#include <functional>
#include <string>

class IntVariable;
class LanguageVariable;
class LocalizationSystem;

namespace engine::ui {
class Button;
class CanvasGroup;
class InputField;
class Label;
} // namespace engine::ui
namespace platform {
class DeviceInfo;
}

namespace Kestrion::Tallyworks::UI {

struct FeedbackPopupSettings {
    LocalizationSystem* localizationSystem = nullptr;
    LanguageVariable* currentLanguage = nullptr;
    IntVariable* currentLevel = nullptr;
    engine::ui::InputField* inputField = nullptr;
    engine::ui::Label* textLength = nullptr;
    engine::ui::Label* placeholderText = nullptr;
    engine::ui::Button* sendButton = nullptr;
    // Optional: dims the send button while it is off.
    engine::ui::CanvasGroup* sendButtonGroup = nullptr;

    // What the report says about the device; the popup adds the rest when sending.
    const platform::DeviceInfo* device = nullptr;
    std::string graphicsApi;
    platform::IHttpClient* http = nullptr;
    // The feedback collector's base address; empty: nothing is sent.
    std::string collectorUrl;
};

// The support popup: the player types at least 16 and at most 600 characters, and send
// posts them with the device's details to the maker's feedback collector. The popup
// closes as the request starts; the result is only logged.
class FeedbackPopupController : public QueueableScreen {
public:
    static constexpr int kMinLength = 16;
    static constexpr int kMaxLength = 600;
    static constexpr const char* kCollectorPath = "/user-feedback-collector";
    static constexpr std::chrono::milliseconds kTimeout{10000};
    static constexpr float kDisabledAlpha = 0.4f;

    FeedbackPopupController(UIBehaviourSettings settings, FeedbackPopupSettings feedback);

    void ConfigureScreen(int /*powerOfTwoValue*/) override {}
    void OnOpened() override;
    void OnClosed() override;

    void OnInputValueChanged(const std::string& text);
    void SendFeedback();

    // The report as it goes on the wire.
    FeedbackPayload Payload(const std::string& text) const;

private:
    void LocalizePlaceholder();

    FeedbackPopupSettings _feedback;
    platform::HttpRequestGroup _requests;
    bool _followingLanguage = false;
};

} // namespace Kestrion::Tallyworks::UI
