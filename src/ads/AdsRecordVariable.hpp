#pragma once

#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <optional>
#include <string>
#include <utility>

// A persisted record of the ads service, stored as compact JSON. An absent record (what
// unreadable stored text gives) reads as the default, so the rules always have values.
template <class T>
class AdsRecordVariable
    : public ReactiveVariable_CustomSerialized<std::optional<T>, CustomSerializer_JSONRecord<T>> {
public:
    AdsRecordVariable(std::string key, std::optional<T> defaultValue)
        : ReactiveVariable_CustomSerialized<std::optional<T>, CustomSerializer_JSONRecord<T>>(
              std::move(key), std::move(defaultValue)) {}

    const T& UsableValue() const {
        if (const std::optional<T>& held = this->Value()) {
            return *held;
        }
        if (const std::optional<T>& fallback = this->DefaultValue()) {
            return *fallback;
        }
        return _builtIn;
    }

private:
    T _builtIn{};
};

// The same record as remote configuration gives it, under the variable's own key.
template <class T>
using AdsRecordVariable_Configurable = Variable_Configurable<AdsRecordVariable<T>>;
