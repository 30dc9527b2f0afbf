#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A 32-bit integer kept XOR-masked in memory, so that a memory scanner looking for the
// plain value does not find it. The mask is random (libsodium) and is renewed on every
// write and for every copy; reading decodes. It is a deterrent against casual memory
// editing, not a cryptographic protection. Value semantics: copy, assign and compare as
// the plain integer would.
class ObscuredInt {
public:
    ObscuredInt() : ObscuredInt(0) {}
    ObscuredInt(std::int32_t value) { SetValue(value); } // NOLINT(google-explicit-constructor): value type
    ObscuredInt(const ObscuredInt& other) { SetValue(other.Value()); }
    ObscuredInt& operator=(const ObscuredInt& other) {
        SetValue(other.Value());
        return *this;
    }
    ObscuredInt& operator=(std::int32_t value) {
        SetValue(value);
        return *this;
    }
    ~ObscuredInt() = default;

    std::int32_t Value() const { return static_cast<std::int32_t>(_masked ^ _mask); }
    void SetValue(std::int32_t value);

    // Wrapping arithmetic on the 32-bit value (no undefined behaviour on overflow).
    ObscuredInt& operator+=(std::int32_t amount);
    ObscuredInt& operator-=(std::int32_t amount);

    // Plain decimal text ("-42"), and its parse (optional sign, digits only, in range).
    std::string ToString() const;
    static std::optional<ObscuredInt> Parse(std::string_view text);

    friend bool operator==(const ObscuredInt& a, const ObscuredInt& b) { return a.Value() == b.Value(); }
    friend std::strong_ordering operator<=>(const ObscuredInt& a, const ObscuredInt& b) {
        return a.Value() <=> b.Value();
    }
    friend bool operator==(const ObscuredInt& a, std::int32_t b) { return a.Value() == b; }
    friend std::strong_ordering operator<=>(const ObscuredInt& a, std::int32_t b) { return a.Value() <=> b; }

private:
    std::uint32_t _mask = 0;
    std::uint32_t _masked = 0;
};

} // namespace platform
