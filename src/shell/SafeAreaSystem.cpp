/*
 * Keeps two rectangles, the device's safe area and the same area less the banner, and tells
 * listeners when they are recomputed. Initialize fills both, starts two repeating checks on the
 * engine's scheduler, and subscribes to screen size changes and to the banner. Banner and size
 * changes pass through OnBannerVisibilityChanged, which rebuilds both rectangles before it
 * notifies. The checks, the bus and the banner all hold this object, so the destructor withdraws
 * from each of them.
 */
#include "shell/SafeAreaSystem.hpp"

#include "engine/Engine.hpp"
#include "engine/Routine.hpp"
#include "engine/Screen.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "shell/SafeAreaSubsystem.hpp"

#include <utility>

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Performance::ResolutionControlEvents;
using Kestrion::Packages::Subsystem::SafeArea::SafeAreaEvents;

SafeAreaSystem::SafeAreaSystem(Wiring wiring, std::string name)
    : KestrionSystem(std::move(name)), _wiring(std::move(wiring)) {}

SafeAreaSystem::~SafeAreaSystem() {
    StopChecks();
    FollowBanner(false);
    if (Facade* bus = Facade::Instance()) {
        bus->RemoveSubscribers(ResolutionControlEvents::ScreenSizeChanged, this);
    }
}

void SafeAreaSystem::Register(KestrionSystemsRegistry& registry, Wiring wiring) {
    // The factory keeps its own copy of the wiring, as it may run after Register has returned.
    registry.RegisterSystem(std::string(kSystemName), [wiring](const std::string& name) {
        return std::make_unique<SafeAreaSystem>(wiring, name);
    });
    registry.RegisterSubsystem("SafeAreaMockSubsystem",
                               [] { return std::make_unique<SafeAreaMockSubsystem>(); });
}

std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> SafeAreaSystem::CreateSubsystem() {
    return std::make_unique<SafeAreaSubsystem>(*this);
}

void SafeAreaSystem::Initialize() {
    KestrionSystem::Initialize();
    _cachedScreenSafeArea = DeviceSafeArea();
    safeArea = _cachedScreenSafeArea;
    _lastOrientaion = CurrentOrientation();
    Notify();

    StopChecks();
    if (engine::Engine* running = engine::Engine::Current()) {
        // On the engine's scheduler rather than a component, so no scene change stops them.
        _checksEngine = running;
        _orientationCheck = running->GetScheduler().Start(Repeat(&SafeAreaSystem::VerifyOrientation), this);
        _safeAreaCheck = running->GetScheduler().Start(Repeat(&SafeAreaSystem::VerifySafeAreaChange), this);
    }
    if (Facade* bus = Facade::Instance()) {
        // Reset leaves this subscription in place, so it is removed first to keep a repeated
        // Initialize from adding a second one.
        bus->RemoveSubscribers(ResolutionControlEvents::ScreenSizeChanged, this);
        bus->AddSubscriber(
            ResolutionControlEvents::ScreenSizeChanged, [this] { OnBannerVisibilityChanged(_isBannerShown); },
            this);
    }
    FollowBanner(true);
    MarkInitialized();
}

void SafeAreaSystem::Reset() {
    StopChecks();
    FollowBanner(false);
    KestrionSystem::Reset();
}

engine::Rect SafeAreaSystem::GetSafeArea() const {
    // The area is empty until Initialize has run; Reset keeps the last one.
    return safeArea ? *safeArea : DeviceSafeArea();
}

engine::Rect SafeAreaSystem::GetScreenSafeArea() const {
    // A filled safeArea also tells that the cached rectangle has been read; before that it holds
    // nothing of use.
    return safeArea ? _cachedScreenSafeArea : DeviceSafeArea();
}

void SafeAreaSystem::ForceUpdateSafeArea() {
    ISafeAreaBanner* banner = _wiring.bannerAds ? _wiring.bannerAds() : nullptr;
    OnBannerVisibilityChanged(banner != nullptr && banner->IsShowing());
}

void SafeAreaSystem::OnBannerVisibilityChanged(bool shown) {
    _cachedScreenSafeArea = DeviceSafeArea();
    engine::Rect area = _cachedScreenSafeArea;
    _isBannerShown = shown;
    ISafeAreaBanner* banner = _wiring.bannerAds ? _wiring.bannerAds() : nullptr;
    if (shown && banner != nullptr) {
        const float height = banner->GetBannerHeight(static_cast<float>(engine::Screen::Height()));
        // The bottom rises and the top edge stays: y 100 and height 2000 with a banner of 150
        // become y 250 and height 1850, both ending at 2100.
        area.y += height;
        area.height -= height;
    }
    safeArea = area;
    Notify();
}

void SafeAreaSystem::VerifyOrientation() {
    // A turn from portrait to upside-down portrait gives the same value here; VerifySafeAreaChange
    // is the check that notices a moved notch.
    const Orientation orientation = CurrentOrientation();
    if (orientation == _lastOrientaion) {
        return;
    }
    _lastOrientaion = orientation;
    _cachedScreenSafeArea = DeviceSafeArea();
    safeArea = _cachedScreenSafeArea;
    Notify();
}

void SafeAreaSystem::VerifySafeAreaChange() {
    // Compared with the uncut rectangle, because the cut one differs from the device's area
    // whenever a banner shows.
    if (DeviceSafeArea() == _cachedScreenSafeArea) {
        return;
    }
    if (ISafeAreaBanner* banner = _wiring.bannerAds ? _wiring.bannerAds() : nullptr) {
        OnBannerVisibilityChanged(banner->IsShowing());
    }
}

engine::Rect SafeAreaSystem::DeviceSafeArea() {
    return engine::Screen::GetSafeArea();
}

SafeAreaSystem::Orientation SafeAreaSystem::CurrentOrientation() {
    // A square screen counts as portrait.
    return engine::Screen::Height() >= engine::Screen::Width() ? Orientation::Portrait
                                                               : Orientation::Landscape;
}

void SafeAreaSystem::Notify() {
    _onSafeAreaChanged.Invoke();
    if (Facade* bus = Facade::Instance()) {
        bus->Notify(SafeAreaEvents::SafeAreaChanged);
    }
}

void SafeAreaSystem::StopChecks() {
    // The stored pointer may outlast its engine, so it is followed only while it is still the
    // current one. StopAll takes this object as owner and ends both checks at once.
    if (_checksEngine != nullptr && _checksEngine == engine::Engine::Current()) {
        _checksEngine->GetScheduler().StopAll(this);
    }
    _checksEngine = nullptr;
}

void SafeAreaSystem::FollowBanner(bool follow) {
    const auto callback = engine::Bind<&SafeAreaSystem::OnBannerVisibilityChanged>(this);
    if (_followedBanner != nullptr) {
        // Goes to the handler that was followed, since bannerAds may return a different one by
        // now. Dropping the old one first also means that following twice leaves a single
        // registration.
        _followedBanner->UnfollowVisibility(callback);
        _followedBanner = nullptr;
    }
    if (follow && _wiring.bannerAds) {
        _followedBanner = _wiring.bannerAds();
        if (_followedBanner != nullptr) {
            _followedBanner->FollowVisibility(callback);
        }
    }
}

engine::Routine SafeAreaSystem::Repeat(void (SafeAreaSystem::*check)()) {
    while (true) {
        // The wait comes first, so a check first runs a quarter of a second after the start. The
        // loop has no end of its own and uses this object, so StopChecks must run before the
        // object goes.
        co_await engine::WaitForSecondsRealtime{kSlowUpdateSeconds};
        (this->*check)();
    }
}
