#pragma once

#include "framework/events/EventAsset.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/remoteconfig/IConfigurable.hpp"
#include "framework/resources/ItemResource.hpp"
#include "framework/resources/Items.hpp"
#include "platform/InvariantFormat.hpp"
#include "platform/RemoteConfigService.hpp"
#include "progression/IAPSystem_Pack.hpp"
#include "progression/IActivatablePack.hpp"
#include "progression/PackData.hpp"

#include <string>
#include <utility>
#include <vector>

// A shop pack whose contents come from one remote record (type T, a PackData kind) under
// its config name, taken when the pack is enabled and after every fetch. An empty remote
// value leaves the pack as it is; so does text that does not read. A record without
// rewards keeps the pack's rewards, and a reward naming no currency item is skipped, so a
// bad record never leaves a pack that pays something else than it shows.
template <class T>
class IAP_PackConfigurableGeneric : public IAPSystem_Pack, public IConfigurable, public IActivatablePack {
public:
    IAP_PackConfigurableGeneric(std::string key, const platform::IRemoteConfigService& remoteConfig,
                                BoolEvent* onFetch)
        : configName(std::move(key)), _remoteConfig(remoteConfig), _onFetch(onFetch) {}
    ~IAP_PackConfigurableGeneric() override { OnDisable(); }

    void OnEnable() {
        Sync(true);
        if (_onFetch != nullptr && !_listening) {
            _onFetch->Subscribe(engine::Bind<&IAP_PackConfigurableGeneric::Sync>(this));
            _listening = true;
        }
    }
    void OnDisable() {
        if (_listening) {
            _onFetch->Unsubscribe(engine::Bind<&IAP_PackConfigurableGeneric::Sync>(this));
            _listening = false;
        }
    }

    bool IsActive() const override { return _active; }

    BoolEvent* OnFetch() const override { return _onFetch; }
    void SetOnFetch(BoolEvent* onFetch) override { _onFetch = onFetch; }
    const std::string& ConfigName() const override { return configName; }
    // A pack keeps its last values rather than going back to a default.
    void SetDefaultValue() override {}

    void Sync(bool /*activated*/) override {
        const std::string text = _remoteConfig.GetString(configName);
        if (!text.empty()) {
            Deserialize(text);
        }
    }

    void Deserialize(const std::string& text) {
        bool hasRewards = false;
        const std::optional<T> record = PackDataJson::Read<T>(text, hasRewards);
        if (!record) {
            IAPLogger::Warn("pack " + configName + ": record does not read; the pack stays as it was");
            return;
        }
        _active = record->active;
        _type = static_cast<platform::ProductType>(record->type);
        _priceUSD = static_cast<float>(record->priceUSD);
        _priceEUR = static_cast<float>(record->priceEUR < 0 ? record->priceUSD : record->priceEUR);
        TakeRecord(*record);
        std::vector<ResourceReward> rewards = hasRewards ? RewardsOf(record->rewards) : pack.Rewards();
        pack.SetData(record->code, record->locale, record->noAds, std::move(rewards));
    }

    std::string Serialize() const {
        T record;
        record.active = _active;
        record.type = static_cast<int>(_type);
        record.code = pack.Code();
        record.locale = pack.Locale();
        record.priceUSD = platform::DecimalOf(_priceUSD);
        record.priceEUR = platform::DecimalOf(_priceEUR);
        record.noAds = pack.NoAds();
        Items* items = Items::Instance();
        for (const ResourceReward& reward : pack.Rewards()) {
            std::optional<std::string> key =
                items != nullptr ? items->GetItemResourceKey(reward.resource) : std::nullopt;
            record.rewards.push_back({key.value_or(""), reward.amount});
        }
        FillRecord(record);
        return PackDataJson::Write(record);
    }

    std::string Serialized() const { return Serialize(); }
    void Serialized_Load(const std::string& text) { Deserialize(text); }

protected:
    // What a pack kind adds to the record, taken before the pack's data and written back.
    virtual void TakeRecord(const T& /*record*/) {}
    virtual void FillRecord(T& /*record*/) const {}

    bool _active = false;
    std::string configName;

private:
    std::vector<ResourceReward> RewardsOf(const std::vector<PackResource>& entries) const {
        std::vector<ResourceReward> rewards;
        Items* items = Items::Instance();
        for (const PackResource& entry : entries) {
            auto* item =
                dynamic_cast<ItemResource*>(items != nullptr ? items->GetItem(entry.itemName) : nullptr);
            if (item == nullptr || item->variable == nullptr || entry.amount < 0) {
                IAPLogger::Warn("pack " + configName + ": reward \"" + entry.itemName +
                                "\" is no currency item; left out");
                continue;
            }
            rewards.push_back({item->variable, entry.amount});
        }
        return rewards;
    }

    const platform::IRemoteConfigService& _remoteConfig;
    BoolEvent* _onFetch;
    bool _listening = false;
};

// A pack with nothing added: the remove-ads pack and plain currency packs.
class IAP_SimplePackConfigurable : public IAP_PackConfigurableGeneric<PackData> {
public:
    using IAP_PackConfigurableGeneric::IAP_PackConfigurableGeneric;
};
