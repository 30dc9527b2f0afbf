#pragma once

#include "framework/serializers/CustomSerializer_Dictionary.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <map>

// A persisted dictionary, stored as one JSON object. Edit it in place through ValueForEdit,
// then call UpdateValue so that the edit is saved and announced.
template <class K, class V>
class DictionaryVariable_Generic
    : public ReactiveVariable_CustomSerialized<std::map<K, V>, CustomSerializer_Dictionary<K, V>> {
public:
    using ReactiveVariable_CustomSerialized<
        std::map<K, V>, CustomSerializer_Dictionary<K, V>>::ReactiveVariable_CustomSerialized;

    // Writes the current dictionary back: dirty, and a queued notification.
    void UpdateValue() { this->SetValue(this->Value()); }
};
