/*
 * Builds the consent popup on its own canvas and connects it to the root's popup events, texts and
 * device. The GDPRPopup component sits on the canvas and is made before the buttons, because the
 * links and the accept button all call into it. The canvas starts invisible and deaf to presses,
 * and the component is given the group and raycaster that hold those two states, along with the
 * event that asks for it.
 */
#include "app/ConsentPopupView.hpp"

#include "app/GameRoot.hpp"
#include "app/PopupParts.hpp"
#include "app/UiParts.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "framework/services/GDPRPopup.hpp"

namespace app {
namespace {

namespace ui = engine::ui;

// Over the screens and the end-of-move popups; under the generic popup, so that the quit
// question the back key raises meanwhile is seen.
constexpr int kSortingOrder = 15;
constexpr engine::Vector2 kPanelSize{620, 700};
constexpr TextSlot kTitle{46, 70, 64};
constexpr TextSlot kText{30, 230, 230};
constexpr engine::Vector2 kLinkSize{420, 60};
constexpr float kTermsFromTop = 400;
constexpr float kPrivacyFromTop = 470;
constexpr engine::Color kLinkColor{0.55f, 0.78f, 1, 1};
constexpr engine::Vector2 kAcceptSize{320, 100};
// With links 60 high, 70 apart, 10 is left between them. The accept button's centre at 600 puts
// its lower edge at 650, 50 above the panel's end.
constexpr float kAcceptFromTop = 600;

// A text that reads as a link, opening the page of `id`.
void AddLink(engine::SceneObject& panel, GDPRPopup& popup, GameRoot& root, std::string name, float fromTop,
             std::string key, std::string id) {
    // A fully transparent button: only the coloured caption is seen, while the whole 420 by 60
    // area belongs to the button.
    ui_parts::ButtonParts link =
        ui_parts::AddButton(panel, std::move(name), kLinkSize, fromTop, {0, 0, 0, 0});
    link.caption.SetColor(kLinkColor);
    ui_parts::Localize(link.caption, root.Localization(), std::move(key));
    // The id is moved into the handler, which owns it for as long as the button keeps the handler.
    // The popup is held by reference and so must live as long as the link.
    link.button.OnClick().Add([&popup, id = std::move(id)] { popup.OnLinkClicked(id); });
}

} // namespace

void BuildConsentPopup(engine::Scene& scene, GameRoot& root) {
    PopupFrame frame = AddPopupFrame(scene, "Consent Popup", kSortingOrder, kPanelSize);
    AddPanelTitle(frame.panel, kTitle, root, "consent_title");
    ui::Label& text = AddPanelText(frame.panel, "Text", kText);
    text.SetWordWrapping(true);
    ui_parts::Localize(text, root.Localization(), "consent_text");

    // AddPopupFrame has to put both components on the canvas, since they are used straight away
    // without a null check.
    auto* group = frame.canvas.GetComponent<ui::CanvasGroup>();
    auto* raycaster = frame.canvas.GetComponent<ui::GraphicRaycaster>();
    // Both are needed: zero alpha hides the popup, and the disabled raycaster lets presses reach
    // the screens below.
    group->SetAlpha(0);
    raycaster->SetEnabled(false);
    PopupAssets& popups = root.Popups();
    platform::DeviceInfo& device = root.Device();
    auto& popup = frame.canvas.AddComponent<GDPRPopup>(
        GDPRPopup::Wiring{.graphicRaycaster = raycaster,
                          .canvasGroup = group,
                          .gdprShow = &popups.gdprShow,
                          .onGdprAccept = &popups.onGdprAccept,
                          .webPagesUrl = popups.webPagesUrl,
                          .openUrl = [&device](std::string_view url) { return device.OpenUrl(url); },
                          .fadeDuration = GDPRPopup::kDefaultFadeDuration});

    AddLink(frame.panel, popup, root, "Terms Link", kTermsFromTop, "consent_terms", "link1");
    AddLink(frame.panel, popup, root, "Privacy Link", kPrivacyFromTop, "consent_privacy", "link2");
    ui_parts::ButtonParts accept =
        ui_parts::AddButton(frame.panel, "Accept Button", kAcceptSize, kAcceptFromTop, ui_parts::kGreen);
    ui_parts::Localize(accept.caption, root.Localization(), "consent_accept", TextCase::UPPERCASE);
    accept.button.OnClick().Add(engine::Bind<&GDPRPopup::OnAccept>(&popup));
}

} // namespace app
