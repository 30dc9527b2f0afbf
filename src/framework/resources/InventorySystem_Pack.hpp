/*
 * Holds what one product code pays out: pairs of resource and amount, plus a no-ads flag. The
 * constructor and later updates both go through SetData.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

class Resource;

struct ResourceReward {
    // Not owned; an entry left null is passed over when the pack is paid out.
    Resource* resource = nullptr;
    int amount = 0;
};

// The rewards of one store product.
class InventorySystem_Pack {
public:
    InventorySystem_Pack() = default;
    InventorySystem_Pack(std::string code, std::string locale, bool noAds,
                         std::vector<ResourceReward> rewards) {
        SetData(std::move(code), std::move(locale), noAds, std::move(rewards));
    }

    const std::string& Code() const { return _code; }
    const std::string& Locale() const { return _locale; }
    const std::vector<ResourceReward>& Rewards() const { return _rewards; }
    bool NoAds() const { return _noAds; }

    // Replaces all four values together. Do not call it while someone walks Rewards(), since the
    // old entries go away.
    void SetData(std::string code, std::string locale, bool noAds, std::vector<ResourceReward> rewards) {
        _code = std::move(code);
        _locale = std::move(locale);
        _noAds = noAds;
        _rewards = std::move(rewards);
    }

private:
    std::string _code;
    std::string _locale;
    std::vector<ResourceReward> _rewards;
    bool _noAds = false;
};
