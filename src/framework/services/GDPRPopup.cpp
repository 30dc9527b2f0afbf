/*
 * Fades the consent popup in and out and routes its clicks. The show event is heard only between
 * enable and disable, and accepting raises the accept event before the fade-out starts. Link
 * clicks go from an id to a page name, then through the joined address to the wired opener.
 */
#include "framework/services/GDPRPopup.hpp"

#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "framework/services/ServicesSettings.hpp"

void GDPRPopup::OnEnable() {
    if (_wiring.gdprShow != nullptr) {
        _wiring.gdprShow->Subscribe(engine::Bind<&GDPRPopup::ShowGDPR>(this));
    }
}

void GDPRPopup::OnDisable() {
    if (_wiring.gdprShow != nullptr) {
        _wiring.gdprShow->Unsubscribe(engine::Bind<&GDPRPopup::ShowGDPR>(this));
    }
}

void GDPRPopup::ToggleGDPRPopup(bool on) {
    // Input switches at once, not at the end of the fade, so a popup that is fading out takes no
    // second accept.
    if (_wiring.graphicRaycaster != nullptr) {
        _wiring.graphicRaycaster->SetEnabled(on);
    }
    // Without this kill, an accept during the fade-in would leave two tweens pulling the same
    // alpha towards 1 and 0.
    if (_fadingTween) {
        _fadingTween->Kill();
        _fadingTween.reset();
    }
    if (_wiring.canvasGroup != nullptr) {
        _fadingTween = engine::tween::DOFade(*_wiring.canvasGroup, on ? 1.0f : 0.0f,
                                             static_cast<float>(_wiring.fadeDuration));
        _fadingTween->SetLink(*this);
    }
}

void GDPRPopup::OnLinkClicked(std::string_view id) {
    const char* page = id == "link1"   ? "terms-and-services.html"
                       : id == "link2" ? "privacy-policy.html"
                                       : nullptr;
    if (page == nullptr || !_wiring.openUrl) {
        return;
    }
    const std::string url = JoinUrl(_wiring.webPagesUrl, page);
    if (!url.empty()) {
        _wiring.openUrl(url);
    }
}

void GDPRPopup::OnAccept() {
    if (_wiring.onGdprAccept != nullptr) {
        _wiring.onGdprAccept->Invoke();
    }
    ToggleGDPRPopup(false);
}
