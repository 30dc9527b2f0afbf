#pragma once

#include "engine/Callback.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/variables/DisplayStringValueScriptableObject.hpp"
#include "framework/variables/ISerialized.hpp"
#include "framework/variables/ReactiveVariableMigrator.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace ReactiveVariableDetail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

} // namespace ReactiveVariableDetail

// A persisted reactive value: the value, its default, the storage key and the text its
// serializer S (a CustomSerializer<T>) makes of it. Writing the value marks it dirty and
// tells the listeners later, from the dispatcher's next update, never inside the write;
// storage turns dirty values into text when it saves.
//
// Values are held by the variable: code that edits one in place (through ValueForEdit)
// calls ForceSerialize or SetDirty afterwards so that the edit is saved.
template <class T, class S>
class ReactiveVariable_CustomSerialized : public DisplayStringValueScriptableObject,
                                          public IValueChanger,
                                          public ISerialized,
                                          public ISerialized_Load {
public:
    ReactiveVariable_CustomSerialized(std::string key, T defaultValue, std::string fileId = "systems")
        : _fileId(std::move(fileId)), _key(std::move(key)), _defaultValue(std::move(defaultValue)),
          _value(_defaultValue) {}

    virtual const T& Value() const { return _value; }
    // Stores, marks dirty and queues one notification, even when the value is the same.
    // Main thread.
    virtual void SetValue(T value) {
        _value = std::move(value);
        _isDirty = true;
        Dispatcher::RunOnMainWhenAvailable([this, life = LifeToken()] {
            if (!life.expired()) {
                NotifyListeners();
            }
        });
    }
    T& ValueForEdit() { return _value; }
    const T& DefaultValue() const { return _defaultValue; }

    void Subscribe(engine::Callback<void()> callback) override { _onValueChanged.Add(std::move(callback)); }
    void Unsubscribe(const engine::Callback<void()>& callback) override { _onValueChanged.Remove(callback); }

    // Marks dirty and tells the listeners at once; for values edited in place.
    void ForceSerialize() {
        _isDirty = true;
        NotifyListeners();
    }
    // Marks dirty; nobody is told.
    void SetDirty() { _isDirty = true; }

    // ISerialized.
    const std::string& Key() const override { return _key; }
    const std::string& FileId() const { return _fileId; }
    // The key with every "PlayerData_" removed, worked out once.
    const std::string& CloudStorageKey() const override {
        if (_cloudStorageKey.empty()) {
            _cloudStorageKey = _key;
            constexpr std::string_view kPrefix = "PlayerData_";
            for (auto at = _cloudStorageKey.find(kPrefix); at != std::string::npos;
                 at = _cloudStorageKey.find(kPrefix, at)) {
                _cloudStorageKey.erase(at, kPrefix.size());
            }
        }
        return _cloudStorageKey;
    }
    engine::Event<>& onSave() override { return _onSave; }
    std::string Serialized_Save() override {
        if (_isDirty) {
            Serialize();
        }
        _onSave.Invoke();
        return _serialized;
    }
    bool isDirty() const override { return _isDirty; }
    void SetIsDirty(bool dirty) override { _isDirty = dirty; }

    // ISerialized_Load.
    void Serialized_Load(std::string_view text) override {
        _serialized = std::string(text);
        Deserialize();
    }
    const std::string& Serialized() const override { return _serialized; }

    // Turns the value into text and clears the dirty flag; nobody is told.
    virtual void Serialize() {
        _serialized = _serializer.Serialize(Value());
        _isDirty = false;
    }

    // Reads the held text into the value as a full write (listeners are told later), then
    // clears the dirty flag. Text that does not read cleanly is replaced by the text of
    // what the variable now holds, so it is never saved back; when there is no fallback
    // value (dates) the value stays and the error is passed on.
    virtual void Deserialize() {
        std::optional<T> read = _serializer.TryDeserialize(_serialized);
        if (!read) {
            try {
                read = _serializer.Deserialize(_serialized);
            } catch (...) {
                _serialized = _serializer.Serialize(Value());
                throw;
            }
            _serialized = _serializer.Serialize(*read);
        }
        SetValue(std::move(*read));
        _isDirty = false;
    }

    // The asset's enable hook: each run starts at the default, silently.
    virtual void OnEnable() { SetDefaultValue(); }

    // The default, read back from its text so the value never shares state with it; the
    // dirty flag stays and nobody is told.
    void SetDefaultValue() override {
        _serialized = GetSerializedDefaultValue();
        _value = _serializer.Deserialize(_serialized);
    }
    std::string GetSerializedDefaultValue() const override { return _serializer.Serialize(_defaultValue); }

    std::string DisplayValue() const override { return DisplayText(Value()); }
    std::string DisplayDefaultValue() const override { return DisplayText(_defaultValue); }

    // Legacy migration settings; `migrator` may be null.
    void SetMigration(ReactiveVariableMigrator* migrator, std::string migrationKey,
                      bool langSpecific = false) {
        _migrator = migrator;
        _migrationKey = std::move(migrationKey);
        _langSpecific = langSpecific;
    }
    bool NeedsMigration() const override {
        if (_migrator == nullptr) {
            return false;
        }
        return _langSpecific ? _migrator->ShouldMigrateLangSpecific(_migrationKey)
                             : _migrator->ShouldMigrate(_migrationKey);
    }
    // Variables that have a legacy form override it.
    void Migrate() override {}

protected:
    const S& Serializer() const { return _serializer; }
    ReactiveVariableMigrator* Migrator() const { return _migrator; }
    const std::string& MigrationKey() const { return _migrationKey; }

    // The label text of a value: its serializer text. An absent value has none; labels
    // show "" instead of failing the frame.
    virtual std::string DisplayText(const T& value) const {
        if constexpr (ReactiveVariableDetail::IsOptional<T>::value) {
            if (!value) {
                CoreLogger::Error(_key + " has no value to display", {"ReactiveVariable"});
                return {};
            }
        }
        return _serializer.Serialize(value);
    }

    void NotifyListeners() {
        _onValueChanged.Invoke();
        OnDisplayValueChanged().Invoke();
    }

private:
    engine::Event<> _onValueChanged;
    engine::Event<> _onSave;
    S _serializer;
    std::string _fileId;
    mutable std::string _cloudStorageKey;
    std::string _key;
    T _defaultValue;
    bool _isDirty = false;
    std::string _serialized;
    T _value;
    ReactiveVariableMigrator* _migrator = nullptr;
    std::string _migrationKey;
    bool _langSpecific = false;
};
