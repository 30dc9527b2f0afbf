/*
 * Subscribes to the systems-initialized event while enabled and sets the start balance when it
 * fires. _enabled keeps repeated calls from subscribing or unsubscribing twice.
 */
#include "framework/resources/Resource_Currency.hpp"

Resource_Currency::~Resource_Currency() {
    // The event must not keep a binding to a destroyed object.
    Resource_Currency::OnDisable();
}

void Resource_Currency::OnEnable() {
    Resource::OnEnable();
    if (!_enabled && _onSystemsInitialized != nullptr) {
        _onSystemsInitialized->Subscribe(engine::Bind<&Resource_Currency::OnSystemsInitialized>(this));
    }
    _enabled = true;
}

void Resource_Currency::OnDisable() {
    if (_enabled && _onSystemsInitialized != nullptr) {
        _onSystemsInitialized->Unsubscribe(engine::Bind<&Resource_Currency::OnSystemsInitialized>(this));
    }
    _enabled = false;
}

void Resource_Currency::OnSystemsInitialized() {
    // A missing check counts as no stored data; without a start variable the default value is
    // used.
    if (_hasStoredData && _hasStoredData()) {
        return;
    }
    SetValue(_start != nullptr ? platform::ObscuredInt(_start->Value()) : DefaultValue());
}
