#pragma once

#include "engine/Math.hpp"
#include "framework/serializers/CustomSerializer.hpp"
#include "framework/variables/SystemLanguage.hpp"
#include "platform/BigInteger.hpp"
#include "platform/DateTime.hpp"
#include "platform/ObscuredBigInteger.hpp"
#include "platform/ObscuredInt.hpp"

#include <cstdint>
#include <string>

// Serializers of single values. Numbers and dates are always written and read in the
// invariant form: stored text is loaded before the game sets its culture, so the
// machine's locale must never decide how it reads.

// Decimal text ("-42"); unreadable text reads as 0.
class CustomSerializer_Int : public CustomSerializer<int> {
public:
    std::string Serialize(const int& value) const override;
    std::optional<int> TryDeserialize(std::string_view text) const override;
};

class CustomSerializer_Long : public CustomSerializer<std::int64_t> {
public:
    std::string Serialize(const std::int64_t& value) const override;
    std::optional<std::int64_t> TryDeserialize(std::string_view text) const override;
};

// The shortest text that reads back to the same value ("0.1", "1E+15"); unreadable text
// reads as 0.
class CustomSerializer_Float : public CustomSerializer<float> {
public:
    std::string Serialize(const float& value) const override;
    std::optional<float> TryDeserialize(std::string_view text) const override;
};

class CustomSerializer_Double : public CustomSerializer<double> {
public:
    std::string Serialize(const double& value) const override;
    std::optional<double> TryDeserialize(std::string_view text) const override;
};

// "True" and "False"; reads either word in any case, blanks around allowed; else false.
class CustomSerializer_Bool : public CustomSerializer<bool> {
public:
    std::string Serialize(const bool& value) const override;
    std::optional<bool> TryDeserialize(std::string_view text) const override;
};

// The text itself. Empty text is the absent string, which reads as "".
class CustomSerializer_String : public CustomSerializer<std::string> {
public:
    std::string Serialize(const std::string& value) const override { return value; }
    std::optional<std::string> TryDeserialize(std::string_view text) const override {
        return std::string(text);
    }
};

// Decimal digits with a leading "-" when negative; unreadable text reads as 0.
class CustomSerializer_BigInteger : public CustomSerializer<platform::BigInteger> {
public:
    std::string Serialize(const platform::BigInteger& value) const override;
    std::optional<platform::BigInteger> TryDeserialize(std::string_view text) const override;
};

// The plain decimal text of the protected value.
class CustomSerializer_ObscuredBigInteger : public CustomSerializer<platform::ObscuredBigInteger> {
public:
    std::string Serialize(const platform::ObscuredBigInteger& value) const override;
    std::optional<platform::ObscuredBigInteger> TryDeserialize(std::string_view text) const override;
};

class CustomSerializer_ObscuredInt : public CustomSerializer<platform::ObscuredInt> {
public:
    std::string Serialize(const platform::ObscuredInt& value) const override;
    std::optional<platform::ObscuredInt> TryDeserialize(std::string_view text) const override;
};

// "MM/dd/yyyy HH:mm:ss" ("03/05/2024 07:08:09"). There is no fallback date: unreadable
// text throws std::invalid_argument, and storage keeps the variable at its default.
class CustomSerializer_DateTime : public CustomSerializer<platform::DateTime> {
public:
    std::string Serialize(const platform::DateTime& value) const override;
    std::optional<platform::DateTime> TryDeserialize(std::string_view text) const override;
    platform::DateTime Deserialize(std::string_view text) const override;
};

// The member's name ("English"), read case-sensitively; any other text gives value 0.
class CustomSerializer_SystemLanguage : public CustomSerializer<SystemLanguage> {
public:
    std::string Serialize(const SystemLanguage& value) const override;
    std::optional<SystemLanguage> TryDeserialize(std::string_view text) const override;
};

// "#RRGGBB" in upper-case hex, each channel clamped to 0..1 and truncated; alpha is not
// written. Reading drops every "#" and takes the pair at 6 as alpha when there is one;
// unreadable text gives opaque white.
class CustomSerializer_Color : public CustomSerializer<engine::Color> {
public:
    std::string Serialize(const engine::Color& value) const override;
    std::optional<engine::Color> TryDeserialize(std::string_view text) const override;
    engine::Color Deserialize(std::string_view text) const override;
};
