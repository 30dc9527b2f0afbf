/*
 * Sells units for hard currency, spending first and awarding only if the spend succeeds. An unset
 * cost reads as 0, which blocks the sale.
 */
#include "framework/resources/Resource_SoftCurrency.hpp"

#include <cstdint>
#include <limits>

int Resource_SoftCurrency::Cost() const {
    return _cost != nullptr ? _cost->Value() : 0;
}

bool Resource_SoftCurrency::CanConvertFromHardCurrency() const {
    return _hardCurrency != nullptr && Cost() > 0 && _hardCurrency->Balance() >= Cost();
}

bool Resource_SoftCurrency::TryConvertFromHardCurrency(int amount, std::string_view source) {
    if (_hardCurrency == nullptr || Cost() <= 0 || amount <= 0) {
        return false;
    }
    // Multiplied in 64 bits: 50000 units at 50000 each cost 2500000000, which is refused instead
    // of wrapping.
    const std::int64_t price = std::int64_t{Cost()} * amount;
    if (price > std::numeric_limits<int>::max() ||
        !_hardCurrency->TrySpend(static_cast<int>(price), source)) {
        return false;
    }
    Award(amount, source);
    return true;
}
