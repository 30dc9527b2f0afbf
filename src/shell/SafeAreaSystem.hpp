#pragma once

#include "engine/Callback.hpp"
#include "engine/Math.hpp"
#include "engine/Scheduler.hpp"
#include "framework/systems/ISubsystemCreatorGeneric.hpp"
#include "framework/systems/KestrionSystem.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class KestrionSystemsRegistry;

// What the safe area needs of the banner ad. The ads layer lies above the shell, so the
// composition root hands its banner handler over behind this.
class ISafeAreaBanner {
public:
    virtual ~ISafeAreaBanner() = default;
    virtual bool IsShowing() const = 0;
    // In pixels for a screen of `screenHeight` pixels.
    virtual float GetBannerHeight(float screenHeight) const = 0;
    // Told true when a banner comes on screen and false when it goes, until unfollowed.
    virtual void FollowVisibility(const engine::Callback<void(bool)>& callback) = 0;
    virtual void UnfollowVisibility(const engine::Callback<void(bool)>& callback) = 0;
};

// The rectangle of the screen in which UI may be laid out, in screen pixels from the
// bottom-left: the device's safe area (clear of notches and rounded corners), its bottom
// raised by the banner's height while a banner shows. Everyone who lays UI out reads it
// here and hears of its changes here.
class SafeAreaSystem : public KestrionSystem, public ISubsystemCreatorGeneric {
public:
    static constexpr std::string_view kSystemName = "SafeAreaSystem";
    // The slow checks (orientation, device safe area) run this often.
    static constexpr float kSlowUpdateSeconds = 0.25f;

    enum class Orientation { Portrait, Landscape };

    struct Wiring {
        // The banner handler, or null when there is no ads service (then a change of the
        // device's safe area is only seen at a turn or a resolution change).
        std::function<ISafeAreaBanner*()> bannerAds;
    };

    explicit SafeAreaSystem(Wiring wiring = {}, std::string name = std::string(kSystemName));
    ~SafeAreaSystem() override;

    static void Register(KestrionSystemsRegistry& registry, Wiring wiring);

    void Initialize() override;
    void Reset() override;
    std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> CreateSubsystem() override;

    // Before the start: the device's safe area.
    engine::Rect GetSafeArea() const;
    // The device's safe area without the banner's cut: for a layout that makes room for the
    // banner itself, which would otherwise give it up twice.
    engine::Rect GetScreenSafeArea() const;
    // Recomputes from the banner's current state.
    void ForceUpdateSafeArea();
    engine::Event<>& onSafeAreaChanged() { return _onSafeAreaChanged; }

    void OnBannerVisibilityChanged(bool shown);
    void VerifyOrientation();
    void VerifySafeAreaChange();

private:
    static engine::Rect DeviceSafeArea();
    static Orientation CurrentOrientation();
    void Notify();
    void StopChecks();
    void FollowBanner(bool follow);
    engine::Routine Repeat(void (SafeAreaSystem::*check)());

    Wiring _wiring;
    std::optional<engine::Rect> safeArea;
    engine::Rect _cachedScreenSafeArea;
    engine::Event<> _onSafeAreaChanged;
    engine::RoutineHandle _orientationCheck;
    engine::RoutineHandle _safeAreaCheck;
    engine::Engine* _checksEngine = nullptr;
    ISafeAreaBanner* _followedBanner = nullptr;
    Orientation _lastOrientaion = Orientation::Portrait;
    bool _isBannerShown = false;
};
