#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One reward of a pack record: an inventory item key of a currency and its amount.
struct PackResource {
    std::string itemName;
    int amount = 0;
};

// A pack's remote record. Members equal to their default are left out when written and
// take the default when missing.
struct PackData {
    bool active = false;
    int type = 0;
    std::string code;
    std::string locale;
    double priceUSD = 0;
    double priceEUR = 0;
    std::vector<PackResource> rewards;
    bool noAds = false;
};

// A pack that also grants ad-free days (9,999 or more: for good).
struct PackDataWithNoAds : PackData {
    int daysNoAds = 0;
};

namespace PackDataJson {

// None for text that does not read as the record. `hasRewards` tells whether the text
// named the rewards at all.
template <class T>
std::optional<T> Read(std::string_view text, bool& hasRewards);
template <class T>
std::string Write(const T& record);

} // namespace PackDataJson
