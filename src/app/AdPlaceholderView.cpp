#include "app/AdPlaceholderView.hpp"

#include "ads/AdsSystem.hpp"
#include "app/GameRoot.hpp"
#include "app/PopupParts.hpp"
#include "app/UiParts.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

#include <string>
#include <utility>

namespace app {
namespace {

namespace ui = engine::ui;

// Over every screen, popup and overlay; under the save notice, which must stay readable.
constexpr int kPlaceholderSortingOrder = 950;
constexpr engine::Color kCardBackground{0.07f, 0.08f, 0.13f, 1};
constexpr engine::Color kPanelColor{0.16f, 0.18f, 0.29f, 1};
constexpr engine::Color kBannerColor{0.16f, 0.18f, 0.29f, 0.97f};
constexpr engine::Color kQuietText{0.75f, 0.78f, 0.9f, 1};
constexpr engine::Vector2 kPanelSize{600, 520};
constexpr float kPanelFromTop = 640;
constexpr float kPanelRadius = 32;
constexpr TextSlot kTitleSlot{44, 120, 120};
constexpr TextSlot kDetailSlot{30, 260, 110};
constexpr TextSlot kCountdownSlot{36, 410, 60};
constexpr float kBannerTextSize = 24;

std::string Detail(platform::AdFormat format, const std::string& placement) {
    // Any format other than Rewarded is labelled as an interstitial.
    if (format == platform::AdFormat::Rewarded) {
        return "Rewarded video \u00b7 " + placement + "\nWatch to the end for the reward";
    }
    return "Interstitial \u00b7 " + placement;
}

} // namespace

AdPlaceholderView::AdPlaceholderView(platform::LocalAdsService& service, Parts parts,
                                     std::function<float(float)> bannerHeight)
    : _service(service), _parts(parts), _bannerHeight(std::move(bannerHeight)) {}

void AdPlaceholderView::Awake() {
    _parts.card.SetActive(false);
    _parts.banner.SetActive(false);
    // Registered last, so that a banner the service might show at once is not hidden again by the
    // lines above.
    _service.SetPresenter(this);
}

void AdPlaceholderView::OnDestroy() {
    // Takes the view back out of the service, which would otherwise keep a pointer to a destroyed
    // object.
    _service.SetPresenter(nullptr);
}

void AdPlaceholderView::ShowFullScreen(platform::AdFormat format, const std::string& placement,
                                       Closed closed) {
    // One full-screen ad at a time, as on a device: a second one ends the first.
    Close(false);
    // Stored only after Close, which would otherwise answer the new ad's callback in place of the
    // old one's.
    _closed = std::move(closed);
    _parts.detail.SetText(Detail(format, placement));
    _secondsLeft = kCountdownSeconds;
    _parts.card.SetActive(true);
    // Called directly so the first number appears at once rather than a second later.
    Tick();
}

// Each call shows the number and then lowers it. Starting from 3, it shows 3, 2 and 1 at seconds
// 0, 1 and 2, and the call at second 3 finds 0 and closes the ad as run to the end.
void AdPlaceholderView::Tick() {
    if (_secondsLeft <= 0) {
        Close(true);
        return;
    }
    _parts.countdown.SetText("Closes in " + std::to_string(_secondsLeft));
    --_secondsLeft;
    // Unscaled: an ad runs on whatever the game's time scale is.
    _tick = Invoke([this] { Tick(); }, 1.0, engine::TimeMode::Unscaled);
}

// Answers each callback at most once: the first call empties _closed, and later ones return early.
// The pending tick is cancelled first so that it cannot count down an ad shown afterwards.
void AdPlaceholderView::Close(bool ranToEnd) {
    _tick.Cancel();
    if (!_closed) {
        return;
    }
    _parts.card.SetActive(false);
    // Taken first: what the ad's end sets off may put the next ad up.
    Closed closed = std::exchange(_closed, {});
    // Kept as the last step, since the callback may re-enter ShowFullScreen and set the members
    // anew.
    closed(ranToEnd);
}

void AdPlaceholderView::SetBannerShown(bool shown) {
    if (shown) {
        auto& canvasRect = *ui::RectTransform::Of(Owner());
        auto& bannerRect = *ui::RectTransform::Of(_parts.banner);
        // The height is worked out at each showing, before the strip becomes visible, so it
        // follows the current canvas size. The anchors span the full width, which is why a width
        // delta of 0 means as wide as the canvas.
        bannerRect.SetSizeDelta({0, _bannerHeight(canvasRect.GetRect().height)});
    }
    _parts.banner.SetActive(shown);
}

// Builds the card and banner first, because the view takes them in its constructor. The root is
// captured by reference in the height callback and must outlive the view.
AdPlaceholderView& AddAdPlaceholder(engine::Scene& scene, GameRoot& root) {
    engine::SceneObject& canvas =
        ui_parts::AddCanvas(scene, "Ad Placeholder", kPlaceholderSortingOrder).Owner();

    engine::SceneObject& card = canvas.CreateChild("Card");
    ui_parts::Stretched(card);
    auto& backdrop = card.AddComponent<ui::Image>();
    backdrop.SetColor(kCardBackground);
    engine::SceneObject& panel = card.CreateChild("Panel");
    ui_parts::Centred(panel, kPanelSize, kPanelFromTop);
    auto& face = panel.AddComponent<ui::Image>();
    face.SetSprite(ui_parts::RoundedRect(kPanelRadius));
    face.SetColor(kPanelColor);
    ui::Label& title = AddPanelText(panel, "Title", kTitleSlot);
    title.SetText("Ad placeholder \u2014 no real ad");
    title.SetWordWrapping(true);
    ui::Label& detail = AddPanelText(panel, "Detail", kDetailSlot);
    detail.SetColor(kQuietText);
    ui::Label& countdown = AddPanelText(panel, "Countdown", kCountdownSlot);
    countdown.SetColor(ui_parts::kGold);

    // Hung from the bottom edge across the whole width; its height is the banner's.
    engine::SceneObject& banner = canvas.CreateChild("Banner");
    auto& bannerRect = banner.AddComponent<ui::RectTransform>();
    bannerRect.SetAnchors({0, 0}, {1, 0});
    bannerRect.SetPivot({0.5f, 0});
    bannerRect.SetAnchoredPosition({0, 0});
    auto& strip = banner.AddComponent<ui::Image>();
    strip.SetColor(kBannerColor);
    ui_parts::AddLabel(banner, "Text", kBannerTextSize, {0, 0}, {1, 1}).SetText("Banner ad placeholder");

    auto& view = canvas.AddComponent<AdPlaceholderView>(
        root.AdsService(), AdPlaceholderView::Parts{card, detail, countdown, banner},
        [&root](float canvasHeight) {
            // Looked up on each call, so the ads system need not be registered yet when the view
            // is built. Until it is found, the height is 0.
            auto* ads = dynamic_cast<AdsSystem*>(root.Registry().Find(AdsSystem::kSystemName));
            return ads != nullptr ? ads->bannerAds().GetBannerHeight(canvasHeight) : 0.0f;
        });
    // The cross sits inside the panel, so it is hidden together with the card.
    AddCloseCross(panel, root, [&view] { view.CloseEarly(); });
    // Keeps the canvas, and with it the registered presenter, alive across scene changes.
    scene.GetEngine().DontDestroyOnLoad(canvas);
    return view;
}

} // namespace app
