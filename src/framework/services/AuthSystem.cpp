/*
 * Keeps an account signed in on the sign-in service and holds its user id and access token.
 * Initialize asks the bus for the internet state; the answer registers the state listener and then
 * either runs AuthStateChanged or lets the start-up go on without an account. AuthStateChanged
 * compares the service's account with _user and acts on the difference: a token for a new account,
 * an anonymous sign-in when there is none. Callbacks given to the bus and the service carry a life
 * token, so a late answer does not touch a destroyed system.
 */
#include "framework/services/AuthSystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/services/AuthSubsystem.hpp"

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Connectivity::ConnectivityCommands;

AuthSystem::AuthSystem(std::string name, platform::ISignInService& auth, Wiring wiring)
    : KestrionSystem(std::move(name)), _auth(auth), _wiring(wiring) {
    if (_wiring.onPause != nullptr) {
        _wiring.onPause->Subscribe(engine::Bind<&AuthSystem::OnPause>(this));
    }
}

AuthSystem::~AuthSystem() {
    if (_wiring.onPause != nullptr) {
        // Names the same method and object as the Subscribe call in the constructor, which is how
        // the subscription is found again.
        _wiring.onPause->Unsubscribe(engine::Bind<&AuthSystem::OnPause>(this));
    }
    if (_stateListener) {
        _auth.RemoveStateChangedListener(*_stateListener);
    }
}

std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> AuthSystem::CreateSubsystem() {
    return std::make_unique<AuthSubsystem>(*this);
}

void AuthSystem::Initialize() {
    KestrionSystem::Initialize();
    Facade::CreateInstance();
    Facade::Instance()->ExecuteLazy<bool>(ConnectivityCommands::HasInternet, {},
                                          [this, life = LifeToken()](bool hasInternet) {
                                              if (!life.expired()) {
                                                  OnInternetAnswer(hasInternet);
                                              }
                                          });
}

void AuthSystem::OnInternetAnswer(bool hasInternet) {
    // Registered once, even without internet, so that an account appearing later still reaches
    // AuthStateChanged. The guard keeps a repeated Initialize from adding a second listener.
    if (!_stateListener) {
        _stateListener = _auth.AddStateChangedListener([this, life = LifeToken()] {
            if (!life.expired()) {
                AuthStateChanged();
            }
        });
    }
    if (hasInternet) {
        AuthStateChanged();
    } else {
        ReadyWithoutAccount();
    }
}

void AuthSystem::AuthStateChanged() {
    const std::optional<std::string> current = _auth.UserId();
    if (!current && !_user) {
        SignInAnonymously();
        return;
    }
    // A repeated notification for the account already known changes nothing.
    if (current == _user) {
        return;
    }
    if (current) {
        // Stored before the token is requested, so another notification for this account returns
        // above and starts no second request.
        _user = current;
        // The callback needs no life check of its own: RefreshToken runs it either directly or
        // after checking the token.
        RefreshToken(true, [this](bool succeeded) {
            if (!succeeded) {
                AuthLogger::Warn("no token for the new account", {"AuthSystem"});
                ReadyWithoutAccount();
                return;
            }
            SetFlag(_wiring.isFirebaseAuthenticated, true);
            if (_wiring.userIdVariable != nullptr) {
                _wiring.userIdVariable->SetValue(*_user);
            }
            if (!Initialized()) {
                MarkInitialized();
            }
        });
        return;
    }
    _user.reset();
    SetFlag(_wiring.isFirebaseAuthenticated, false);
    SetFlag(_wiring.userLoggedWithProvider, false);
    if (_wiring.userIdVariable != nullptr) {
        _wiring.userIdVariable->SetValue({});
    }
    SignInAnonymously();
}

void AuthSystem::SignInAnonymously() {
    _auth.SignInAnonymously([this, life = LifeToken()](bool succeeded) {
        if (life.expired()) {
            return;
        }
        // Only the flag is set here. The user id, the token and the end of start-up follow from
        // AuthStateChanged once the service reports the account.
        if (succeeded) {
            SetFlag(_wiring.isFirebaseAuthenticated, true);
        } else {
            AuthLogger::Warn("anonymous sign-in failed", {"AuthSystem"});
            ReadyWithoutAccount();
        }
    });
}

void AuthSystem::RefreshToken(bool forceRefresh, std::function<void(bool)> callback) {
    if (!_auth.UserId()) {
        // Nothing to refresh; a refresh left "in progress" here would block every later one.
        if (callback) {
            callback(false);
        }
        return;
    }
    // Set before the request, so that an answer arriving during the GetToken call can still clear
    // it.
    _refreshTokenInProgress = true;
    _auth.GetToken(forceRefresh, [this, life = LifeToken(),
                                  callback = std::move(callback)](std::optional<std::string> token) {
        if (life.expired()) {
            return;
        }
        _refreshTokenInProgress = false;
        if (!token) {
            if (callback) {
                callback(false);
            }
            return;
        }
        _accessToken = std::move(*token);
        if (callback) {
            callback(true);
        }
        // Raised after the callback, so listeners find the new token stored and, for a new
        // account, the flag and user id already set.
        _onTokenRefreshEvent.Invoke();
    });
}

void AuthSystem::HandleUnauthorizedException() {
    // Several requests refused together lead to one refresh, since the first sets the flag and the
    // others find it set.
    if (!_refreshTokenInProgress) {
        RefreshToken(true);
    }
}

void AuthSystem::OnPause(bool paused) {
    if (!paused) {
        RefreshToken(false);
    }
}

void AuthSystem::Logout() {
    // Clearing _user and the flags is left to AuthStateChanged, which then signs in anonymously
    // again.
    _auth.SignOut();
}

void AuthSystem::ReadyWithoutAccount() {
    if (!Initialized()) {
        MarkInitialized();
    }
}

void AuthSystem::SetFlag(BoolVariable* variable, bool value) {
    if (variable != nullptr) {
        variable->SetValue(value);
    }
}
