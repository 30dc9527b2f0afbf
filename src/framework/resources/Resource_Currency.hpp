#pragma once

#include "framework/events/EventAsset.hpp"
#include "framework/resources/Resource.hpp"

#include <functional>

// A currency with a start balance: on a first run (storage found neither saved data nor a
// migration) the balance is reset to the start value, remote-configured when wired, once
// every system is initialized. A returning player keeps the stored balance.
class Resource_Currency : public Resource {
public:
    // True when storage loaded saved data or migrated legacy data in this run.
    using StoredDataCheck = std::function<bool()>;

    using Resource::Resource;
    ~Resource_Currency() override;

    void SetOnSystemsInitialized(SimpleEvent* onSystemsInitialized) {
        _onSystemsInitialized = onSystemsInitialized;
    }
    void SetStorageSystem(StoredDataCheck hasStoredData) { _hasStoredData = std::move(hasStoredData); }
    void SetStart(IntVariable* start) { _start = start; }

    void OnEnable() override;
    virtual void OnDisable();

private:
    void OnSystemsInitialized();

    SimpleEvent* _onSystemsInitialized = nullptr;
    StoredDataCheck _hasStoredData;
    IntVariable* _start = nullptr;
    bool _enabled = false;
};
