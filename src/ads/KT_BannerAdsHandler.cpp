/*
 * Keeps at most one banner unit as the current one and reports when the banner appears or goes.
 * Show stores the wish and its sizes before any check, so OnUnitLoaded can repeat the same request
 * later. Hide clears that wish, and so ends the repeats. Both read IsShowing before they change
 * anything and pass it to TellVisibility.
 */
#include "ads/KT_BannerAdsHandler.hpp"

#include "ads/AdsRuntime.hpp"
#include "ads/AdsSystem.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "platform/DeviceInfo.hpp"

namespace {

// Screens that do not report their density count as the baseline of 160 dpi.
constexpr double kBaselineDpi = 160.0;

} // namespace

void KT_BannerAdsHandler::Show() {
    const platform::DeviceInfo* device = _system.Device();
    Show(kNoSizeLimit, device != nullptr ? static_cast<float>(device->ScreenHeight()) : 0.0f);
}

void KT_BannerAdsHandler::Show(float availableSize, float canvasHeight) {
    _shouldShow = true;
    _availableSize = availableSize;
    _canvasHeight = canvasHeight;
    if (AccessRefusal(ActionsForDeviceGroup::disable_banner, true)) {
        return;
    }
    AdUnit* unit = FirstLoadedUnit();
    if (unit == nullptr) {
        return;
    }
    // Hide also clears _shouldShow, so a unit that loads later does not bring the oversized banner
    // back.
    if (GetBannerHeight(canvasHeight) > availableSize) {
        Hide();
        return;
    }
    const bool wasShowing = IsShowing();
    // The old unit goes before the new one comes. Since wasShowing was read earlier, a swap
    // between two units raises no visibility event.
    if (_current != nullptr && _current != unit) {
        HideAll();
    }
    _current = unit;
    ShowUnit(*unit);
    TellVisibility(wasShowing);
}

void KT_BannerAdsHandler::Hide() {
    const bool wasShowing = IsShowing();
    HideAll();
    _current = nullptr;
    _shouldShow = false;
    TellVisibility(wasShowing);
}

float KT_BannerAdsHandler::GetBannerHeight(float canvasHeight) const {
    const platform::DeviceInfo* device = _system.Device();
    if (device == nullptr || device->ScreenWidth() <= 0 || device->ScreenHeight() <= 0) {
        return 0.0f;
    }
    double density = _system.Service().ScreenDensity();
    if (density <= 0.0) {
        // A screen of 480 dpi gives a density of 480 / 160 = 3.
        density = (device->ScreenDpi() > 0.0f ? device->ScreenDpi() : kBaselineDpi) / kBaselineDpi;
    }
    const double heightDp = _system.Service().AdaptiveBannerHeightDp(device->ScreenWidth() / density);
    const float scale = AdsRuntime::Ask<float>(
        Kestrion::Packages::Subsystem::Performance::ResolutionControlCommands::GetScreenSizeScale, 1.0f);
    // Turns dp into pixels, then into canvas units. At density 3, a 50 dp banner is 150 pixels; on
    // a screen 2400 pixels high and a canvas of 1920 that is 150 * 1920 / 2400 = 120, before the
    // scale.
    return static_cast<float>(heightDp * density * canvasHeight / device->ScreenHeight() * scale);
}

void KT_BannerAdsHandler::OnUnitLoaded(AdUnit& /*unit*/) {
    if (_shouldShow) {
        Show(_availableSize, _canvasHeight);
    }
}

void KT_BannerAdsHandler::ShowUnit(AdUnit& unit) {
    // Repeated shows of a unit already marked as showing do not reach the service again.
    if (!unit.showing) {
        unit.showing = true;
        _system.Service().ShowBanner(unit.adUnit.id);
    }
}

void KT_BannerAdsHandler::HideAll() {
    for (AdUnit& unit : MutableAds()) {
        unit.showing = false;
        _system.Service().HideBanner(unit.adUnit.id);
    }
}

void KT_BannerAdsHandler::TellVisibility(bool wasShowing) {
    if (IsShowing() != wasShowing) {
        _onBannerVisibilityChanged.Invoke(IsShowing());
    }
}
