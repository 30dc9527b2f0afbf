#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One value handed to a text template: an integer, a number or a text. A missing value
// (default-built or from nullptr) prints as "null".
class FormatValue {
public:
    FormatValue() = default;
    FormatValue(std::nullptr_t) {} // NOLINT(google-explicit-constructor): values read as what they hold
    template <std::integral T>
    requires(!std::same_as<T, bool>) FormatValue(T value) : _value(static_cast<std::int64_t>(value)) {}
    FormatValue(bool value);
    FormatValue(double value) : _value(value) {}
    FormatValue(std::string value) : _value(std::move(value)) {}
    FormatValue(std::string_view value) : _value(std::string(value)) {}
    FormatValue(const char* value) : _value(std::string(value)) {}

    bool Missing() const { return std::holds_alternative<std::monostate>(_value); }
    // Invariant text form.
    std::string Text() const;
    // The value as an integer when it is one or is a text that reads as one.
    std::optional<std::int64_t> Integer() const;

private:
    std::variant<std::monostate, std::int64_t, double, std::string> _value;
};

using FormatValues = std::vector<FormatValue>;

// Value `index` of a template's values; std::out_of_range when there is none.
const FormatValue& FormatValueAt(const FormatValues& values, int index);

// Fills text templates. "{n}" takes value n; "{Function(n):text}" takes the text when the
// function holds for value n, nothing otherwise. A value or a chosen text may itself hold
// placeholders: they are expanded in the next pass, up to ten passes, and a text that grows
// beyond 64 KiB on the way is a failure (a value repeating its own placeholder would
// otherwise grow without bound).
//
// A template that cannot be filled never fails the caller: the failure is logged and
// reported, and the caller gets "key: <template>, data: <values>" so the fault shows on
// screen.
class LocalizationFormatter {
public:
    static std::string Format(std::string_view text, FormatValues values);
    static std::string Format(std::string_view text, std::string_view value);
    static std::string Format(std::string_view text, int value);
};
