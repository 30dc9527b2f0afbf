/*
 * Decides whether a feature is on from two conditions: a version check and a remote switch. The
 * version answer is kept until the version variable changes, while the switch is read on each
 * call. A change of either variable raises _onValueChanged, which carries no value, so listeners
 * ask IsEnabled again.
 */
#include "framework/services/DynamicFeature.hpp"

DynamicFeature::DynamicFeature(KestrionVersionHelper* versionHelper, StringVariable* enabledForVersion,
                               BoolVariable* remoteConfigStatus, VersionToCheckAgainst versionToCheckAgainst)
    : _kestrionVersionHelper(versionHelper), _enabledForVersion(enabledForVersion),
      _remoteConfigStatus(remoteConfigStatus), _versionToCheckAgainst(versionToCheckAgainst) {
    if (_remoteConfigStatus != nullptr) {
        _remoteConfigStatus->Subscribe(engine::Bind<&DynamicFeature::OnRemoteStatusChanged>(this));
    }
    if (_enabledForVersion != nullptr) {
        _enabledForVersion->Subscribe(engine::Bind<&DynamicFeature::OnVersionChanged>(this));
    }
}

DynamicFeature::~DynamicFeature() {
    if (_remoteConfigStatus != nullptr) {
        _remoteConfigStatus->Unsubscribe(engine::Bind<&DynamicFeature::OnRemoteStatusChanged>(this));
    }
    if (_enabledForVersion != nullptr) {
        _enabledForVersion->Unsubscribe(engine::Bind<&DynamicFeature::OnVersionChanged>(this));
    }
}

bool DynamicFeature::IsEnabledForVersion() {
    // Tests whether an answer is stored, not whether it is true, so a stored false is not worked
    // out again.
    if (!_isEnabledForVersion) {
        if (_kestrionVersionHelper == nullptr || _enabledForVersion == nullptr) {
            _isEnabledForVersion = false;
        } else if (_versionToCheckAgainst == VersionToCheckAgainst::FirstInstalled) {
            _isEnabledForVersion =
                _kestrionVersionHelper->FirstInstallAfterVersion(_enabledForVersion->Value());
        } else {
            _isEnabledForVersion =
                _kestrionVersionHelper->CurrentVersionEqualOrHigherThan(_enabledForVersion->Value());
        }
    }
    return *_isEnabledForVersion;
}

bool DynamicFeature::IsEnabled() {
    // Both conditions must hold, and a missing switch counts as off.
    return IsEnabledForVersion() && _remoteConfigStatus != nullptr && _remoteConfigStatus->Value();
}

void DynamicFeature::OnRemoteStatusChanged() {
    _onValueChanged.Invoke();
}

void DynamicFeature::OnVersionChanged() {
    // Dropped before the event, or a listener calling IsEnabled would get the answer for the old
    // version.
    _isEnabledForVersion.reset();
    _onValueChanged.Invoke();
}
