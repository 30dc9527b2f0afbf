#pragma once

#include "engine/Callback.hpp"

#include <string>
#include <string_view>

// Listening to a variable without knowing its type.
class IValueChanger {
public:
    virtual ~IValueChanger() = default;
    // Parameterless listeners; adding one twice makes it run twice.
    virtual void Subscribe(engine::Callback<void()> callback) = 0;
    virtual void Unsubscribe(const engine::Callback<void()>& callback) = 0;
};

// What storage needs of a persisted variable to save it.
class ISerialized {
public:
    virtual ~ISerialized() = default;

    virtual const std::string& Key() const = 0;
    virtual const std::string& CloudStorageKey() const = 0;
    // Told each time the variable is asked for its text for saving.
    virtual engine::Event<>& onSave() = 0;
    // The text to store: the value is turned into text first when it changed.
    virtual std::string Serialized_Save() = 0;
    virtual void SetDefaultValue() = 0;
    virtual bool NeedsMigration() const = 0;
    virtual void Migrate() = 0;
    virtual bool isDirty() const = 0;
    virtual void SetIsDirty(bool dirty) = 0;
};

// What storage and remote configuration need to load a persisted variable.
class ISerialized_Load {
public:
    virtual ~ISerialized_Load() = default;

    // Reads the text into the value; listeners are told as for a write, but the variable
    // stays clean so the loaded text is not written back.
    virtual void Serialized_Load(std::string_view text) = 0;
    virtual const std::string& Serialized() const = 0;
};
