#pragma once

#include "platform/PreferenceStoreBase.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// A preference store that also holds numbers: the legacy plain store of the game.
class IPlainPreferenceStore : public virtual IPreferenceStore {
public:
    // Nothing when the entry is absent or its text is not a number of that kind.
    virtual std::optional<std::int32_t> GetInt(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual std::optional<float> GetFloat(std::string_view key) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
};

// The plain store on the plain_preferences table. Every value is stored as text: ints in
// plain decimal ("-42"), floats in the shortest invariant form that reads back to the
// same float ("0.1", "1E+30", "Infinity", "NaN"), whatever the locale. A value's type
// is therefore not recorded: GetInt of "12" is 12, GetFloat of "12" is 12.0, GetInt of
// "1.5" or of "abc" is nothing, and GetString always gives the stored text.
class PlainPreferenceStore final : public PreferenceStoreBase, public IPlainPreferenceStore {
public:
    explicit PlainPreferenceStore(PreferenceDatabase& database);

    std::optional<std::int32_t> GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    std::optional<float> GetFloat(std::string_view key) const override;
    void SetFloat(std::string_view key, float value) override;

protected:
    std::string Encode(std::string_view key, std::string_view value) const override;
    std::optional<std::string> Decode(std::string_view key, std::string_view stored) const override;
};

} // namespace platform
