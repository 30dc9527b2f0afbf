#pragma once

#include "framework/logging/LogChannel.hpp"
#include "framework/remoteconfig/IConfigurable.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/InvariantFormat.hpp"
#include "platform/RemoteConfigService.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace VariableConfigurableDetail {

// The service's flag words; any other text is not a flag at all.
inline std::optional<bool> ReadFlag(std::string_view text) {
    std::string word(platform::TrimWhiteSpace(text));
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
    constexpr std::array<std::string_view, 6> kFalse = {"0", "false", "f", "no", "n", "off"};
    if (std::find(kTrue.begin(), kTrue.end(), word) != kTrue.end()) {
        return true;
    }
    if (std::find(kFalse.begin(), kFalse.end(), word) != kFalse.end()) {
        return false;
    }
    return std::nullopt;
}

template <class T>
inline constexpr bool kIsRecord = false;
template <class T>
inline constexpr bool kIsRecord<std::optional<T>> = true;

} // namespace VariableConfigurableDetail

// A persisted variable whose value remote configuration may set, under the variable's own
// key: it takes the remote value when enabled and again at every fetch event. An empty
// remote value restores the default. Text that does not read as the variable's type keeps
// the default too, with a warning, so one bad remote value costs that variable only.
// Ints take the 64-bit remote number truncated to 32 bits ("3000000000" is -1294967296).
template <class Base>
class Variable_Configurable : public Base, public IConfigurable {
public:
    using ValueType = std::remove_cvref_t<decltype(std::declval<const Base&>().Value())>;

    Variable_Configurable(std::string key, ValueType defaultValue,
                          const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch)
        : Variable_Configurable(std::move(key), std::move(defaultValue), remoteConfig, onFetch,
                                BaseDefault{}) {}

    void OnEnable() override {
        Base::OnEnable();
        Sync(true);
        if (_onFetch != nullptr) {
            _onFetch->Unsubscribe(SyncCallback());
            _onFetch->Subscribe(SyncCallback());
        }
    }
    void OnDisable() {
        if (_onFetch != nullptr) {
            _onFetch->Unsubscribe(SyncCallback());
        }
    }

    BoolEvent* OnFetch() const override { return _onFetch; }
    void SetOnFetch(BoolEvent* onFetch) override { _onFetch = onFetch; }
    const std::string& ConfigName() const override { return this->Key(); }
    void SetDefaultValue() override { Base::SetDefaultValue(); }

    void Sync(bool /*activated*/) override {
        const std::string text = _remoteConfig.GetString(ConfigName());
        if (text.empty()) {
            SetDefaultValue();
            return;
        }
        try {
            if (Take(text)) {
                return;
            }
            RemoteConfigLogger::Warn("[" + ConfigName() +
                                     "] - remote value does not read; keeping the default");
        } catch (const std::exception& error) {
            RemoteConfigLogger::Warn("[" + ConfigName() + "] - remote value not taken: " + error.what());
        }
        SetDefaultValue();
    }

protected:
    // For a base whose constructor takes its default in another form than its value.
    struct BaseDefault {};
    template <class Default>
    Variable_Configurable(std::string key, Default defaultValue,
                          const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch, BaseDefault)
        : Base(std::move(key), std::move(defaultValue)), _remoteConfig(remoteConfig), _onFetch(onFetch) {}

    // A record variable may refuse a remote record that reads but is outside what it can
    // use; the default then stays, as for unreadable text.
    virtual bool Accepts(const ValueType& /*value*/) const { return true; }

private:
    engine::Callback<void(bool)> SyncCallback() { return engine::Bind<&Variable_Configurable::Sync>(this); }

    bool Take(const std::string& text) {
        if constexpr (std::is_same_v<ValueType, int>) {
            const std::optional<std::int64_t> read = platform::ParseInt64(text);
            if (read) {
                this->SetValue(static_cast<int>(static_cast<std::uint32_t>(*read)));
            }
            return read.has_value();
        } else if constexpr (std::is_same_v<ValueType, bool>) {
            const std::optional<bool> read = VariableConfigurableDetail::ReadFlag(text);
            if (read) {
                this->SetValue(*read);
            }
            return read.has_value();
        } else if constexpr (std::is_same_v<ValueType, float>) {
            const std::optional<double> read = platform::ParseDouble(text);
            if (read) {
                this->SetValue(static_cast<float>(*read));
            }
            return read.has_value();
        } else if constexpr (std::is_same_v<ValueType, std::string>) {
            this->SetValue(text);
            return true;
        } else if constexpr (VariableConfigurableDetail::kIsRecord<ValueType>) {
            ValueType read = this->Serializer().Deserialize(text);
            if (!read || !Accepts(read)) {
                return false;
            }
            this->SetValue(std::move(read));
            return true;
        } else {
            // Lists read leniently by their own serializer and stay clean.
            this->Serialized_Load(text);
            return true;
        }
    }

    const platform::IRemoteConfigService& _remoteConfig;
    BoolEvent* _onFetch = nullptr;
};

using IntVariable_Configurable = Variable_Configurable<IntVariable>;
using BoolVariable_Configurable = Variable_Configurable<BoolVariable>;
using FloatVariable_Configurable = Variable_Configurable<FloatVariable>;
using StringVariable_Configurable = Variable_Configurable<StringVariable>;
using IntArrayVariable_Configurable = Variable_Configurable<IntArrayVariable>;
using StringArrayVariable_Configurable = Variable_Configurable<StringArrayVariable>;
