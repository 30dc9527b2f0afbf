#pragma once

#include "engine/Callback.hpp"
#include "engine/Trackable.hpp"
#include "framework/services/KestrionVersionHelper.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <optional>

enum class VersionToCheckAgainst { FirstInstalled = 0, Current = 1 };

// A feature switch: on when the app-version rule holds and the remote flag is set. The
// rule is worked out once and again after its version text changes; listeners hear of
// every change of either input. Missing inputs keep the feature off.
class DynamicFeature : public engine::Trackable {
public:
    DynamicFeature(KestrionVersionHelper* versionHelper, StringVariable* enabledForVersion,
                   BoolVariable* remoteConfigStatus, VersionToCheckAgainst versionToCheckAgainst);
    DynamicFeature(const DynamicFeature&) = delete;
    DynamicFeature& operator=(const DynamicFeature&) = delete;
    ~DynamicFeature() override;

    virtual bool IsEnabledForVersion();
    virtual bool IsEnabled();
    virtual void Subscribe(engine::Callback<void()> action) { _onValueChanged.Add(std::move(action)); }
    virtual void Unsubscribe(const engine::Callback<void()>& action) { _onValueChanged.Remove(action); }

private:
    void OnRemoteStatusChanged();
    void OnVersionChanged();

    KestrionVersionHelper* _kestrionVersionHelper;
    StringVariable* _enabledForVersion;
    BoolVariable* _remoteConfigStatus;
    VersionToCheckAgainst _versionToCheckAgainst;
    std::optional<bool> _isEnabledForVersion;
    engine::Event<> _onValueChanged;
};
