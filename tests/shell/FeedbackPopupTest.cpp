/*
 * Checks the two halves of player feedback: the text that describes the device, and the popup that
 * posts the player's words through a fake HTTP client. The fixture builds the popup with only an
 * input field, a send button, the client and a collector address, leaving the other settings null
 * or empty. Tests put text in the field, call the send method directly, then read the requests the
 * client recorded and the state on top.
 */
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "platform/DeviceInfo.hpp"
#include "platform/HttpClient.hpp"
#include "shell/FeedbackPayload.hpp"
#include "shell/FeedbackPopupController.hpp"
#include "ui/UiStateFixture.hpp"

#include <gtest/gtest.h>

namespace shelltest {
namespace {

using Kestrion::Tallyworks::UI::FeedbackPayload;
using Kestrion::Tallyworks::UI::FeedbackPopupController;
using Kestrion::Tallyworks::UI::FeedbackPopupSettings;

// The figures the maker reads a report by: the screen height first, memory in gigabytes.
TEST(FeedbackPayloadTest, DescribesTheDeviceAsTheCollectorReadsIt) {
    platform::DeviceInfo device({});
    device.SetScreenSize(1080, 2340);
    device.SetScreenDpi(420);
    const FeedbackPayload payload = FeedbackPayload::FromDevice(device, "SDL2");
    EXPECT_EQ(payload.resolution, "2340 x 1080 @420 dpi");
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test; the value after the last @ stays unchecked.
    EXPECT_EQ(payload.gpu.rfind("graphicsDeviceVersion @ graphicsShaderLevel: SDL2 @", 0), 0u) << payload.gpu;
    EXPECT_EQ(payload.cpu.rfind("type x cores: ", 0), 0u);
    // The figure is divided by 1024, not 1000: 3000 / 1024 = 2.9297, which rounds to 2.93, while
    // dividing by 1000 would give 3.00.
    EXPECT_EQ(FeedbackPayload::Gigabytes(3000), "2.93GB");
    EXPECT_EQ(FeedbackPayload::Gigabytes(0), "0.00GB");
}

class FeedbackPopupTest : public UiStateFixture {
protected:
    // Builds the form under the support state. The field and the button are created inside the
    // lambda, before the settings that point at them, because their parent exists only once the
    // view is being made. The cast at the end holds because the lambda returns the controller it
    // has just added.
    FeedbackPopupController& MakePopup(std::string collectorUrl) {
        UIBehaviourSettings settings;
        settings.activeStates = {&support};
        View view = MakeView(
            "Support", std::move(settings), 10, {}, [&](View& made, UIBehaviourSettings s) -> UIBehaviour& {
                input = &made.content->AddComponent<engine::ui::InputField>();
                send = &made.content->CreateChild("Send").AddComponent<engine::ui::Button>();
                return made.root->AddComponent<FeedbackPopupController>(
                    std::move(s), FeedbackPopupSettings{.localizationSystem = nullptr,
                                                        .currentLanguage = nullptr,
                                                        .currentLevel = nullptr,
                                                        .inputField = input,
                                                        .textLength = nullptr,
                                                        .placeholderText = nullptr,
                                                        .sendButton = send,
                                                        .sendButtonGroup = nullptr,
                                                        .device = nullptr,
                                                        .graphicsApi = {},
                                                        .http = &http,
                                                        .collectorUrl = std::move(collectorUrl)});
            });
        return static_cast<FeedbackPopupController&>(*view.behaviour);
    }

    UIStatePopup support{"Support", &ui};
    platform::FakeHttpClient http;
    // Null until MakePopup has run, so a test must call it before touching either widget.
    engine::ui::InputField* input = nullptr;
    engine::ui::Button* send = nullptr;
};

TEST_F(FeedbackPopupTest, SendPostsOnceWithItsTimeOutAndClosesWithoutWaiting) {
    mainMenu.Activate();
    auto& popup = MakePopup("https://collector.example/");
    support.Activate();
    Step();
    EXPECT_FALSE(send->Interactable()) << "an empty form cannot be sent";
    // These 16 characters are accepted, while the 9 of "too short" are turned down in the next
    // test, so the minimum length lies between 10 and 16.
    input->SetText("sixteen letters!");
    popup.OnInputValueChanged(input->Text());
    popup.SendFeedback();
    Step();
    // No response has been given yet at this point, so the popup cannot have waited for one.
    EXPECT_NE(ui.CurrentState(), &support) << "closed as the request starts";
    ASSERT_EQ(http.Requests().size(), 1u);
    const platform::HttpRequest& request = http.Requests().front().request;
    EXPECT_EQ(request.method, platform::HttpMethod::Post);
    // The address passed in ends with a slash, and the path follows it without a second one.
    EXPECT_EQ(request.url, "https://collector.example/user-feedback-collector");
    EXPECT_EQ(request.timeout, std::chrono::milliseconds(10000));
    EXPECT_TRUE(request.isPrivate) << "the player's words stay out of the log";
    EXPECT_NE(std::find(request.headers.begin(), request.headers.end(),
                        std::pair<std::string, std::string>{"Content-Type", "application/json"}),
              request.headers.end());
    // A time-out is only logged.
    EXPECT_TRUE(http.Respond(0, {0, {}, "Timeout was reached"}));
}

// Too short, or no collector: nothing leaves the device.
TEST_F(FeedbackPopupTest, NothingIsPostedOutsideTheLimitsOrWithoutACollector) {
    mainMenu.Activate();
    auto& popup = MakePopup("");
    support.Activate();
    Step();
    // The send method is called without going through the button, so it has to check the length
    // itself and not rely on the button being disabled.
    input->SetText("too short");
    popup.SendFeedback();
    EXPECT_EQ(ui.CurrentState(), &support) << "a press that slips through does nothing";
    // This text is longer than the one accepted in the test above, so its length no longer
    // explains why nothing is posted.
    input->SetText("long enough to be sent");
    popup.SendFeedback();
    EXPECT_TRUE(http.Requests().empty());
}

} // namespace
} // namespace shelltest
