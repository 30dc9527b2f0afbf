#pragma once

#include "engine/Callback.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/systems/ISubsystemCreatorGeneric.hpp"
#include "framework/systems/KestrionSystem.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/ListenerList.hpp"
#include "platform/SignInService.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// An anonymous account on the sign-in service, its user id and a fresh access token for
// the REST layer. Ready after the first token of a signed-in account, or at once when the
// internet is not reachable at start. A first sign-in or token that fails also lets the
// start-up go on, without an account; a later resume or unauthorized reply tries again.
// The token is never logged.
class AuthSystem : public KestrionSystem, public ISubsystemCreatorGeneric {
public:
    struct Wiring {
        BoolEvent* onPause = nullptr;
        BoolVariable* userLoggedWithProvider = nullptr;
        BoolVariable* isFirebaseAuthenticated = nullptr;
        StringVariable* userIdVariable = nullptr;
    };

    AuthSystem(std::string name, platform::ISignInService& auth, Wiring wiring);
    ~AuthSystem() override;

    void Initialize() override;
    std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> CreateSubsystem() override;

    // The signed-in account's id; none while there is no account.
    const std::optional<std::string>& UserId() const { return _user; }
    const std::string& AccessToken() const { return _accessToken; }
    // Told after every successful token refresh.
    engine::Event<>& OnTokenRefreshEvent() { return _onTokenRefreshEvent; }

    void RefreshToken(bool forceRefresh, std::function<void(bool)> callback = {});
    // The REST layer's unauthorized reply: a forced refresh unless one is running.
    void HandleUnauthorizedException();
    void OnPause(bool paused);
    void Logout();

private:
    void OnInternetAnswer(bool hasInternet);
    void AuthStateChanged();
    void SignInAnonymously();
    void ReadyWithoutAccount();
    void SetFlag(BoolVariable* variable, bool value);

    platform::ISignInService& _auth;
    Wiring _wiring;
    std::optional<std::string> _user;
    std::string _accessToken;
    bool _refreshTokenInProgress = false;
    std::optional<platform::ListenerList<>::Id> _stateListener;
    engine::Event<> _onTokenRefreshEvent;
};
