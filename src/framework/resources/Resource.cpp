/*
 * Checks spends and awards, writes the balance and builds the analytics reports. TrySpend and
 * Award validate the amount, send their event with the balance from before the change, then call
 * SetValue. Both events end in Report, which gathers the parameters at once and leaves the logging
 * to the dispatcher. SetValue reports nothing itself, so code that calls it directly has to send
 * the event.
 */
#include "framework/resources/Resource.hpp"

#include "framework/Dispatcher.hpp"
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"

#include <algorithm>
#include <limits>
#include <variant>

using Kestrion::Tallyworks::Analytics::CustomAnalyticsShortcuts;
using Kestrion::Tallyworks::Analytics::Parameter;

Resource::Resource(std::string key, int defaultValue, std::string localizationKey,
                   bool autoReportAnalyticsData)
    : Obscured_IntVariable(std::move(key), platform::ObscuredInt(defaultValue)),
      _autoReportAnalyticsData(autoReportAnalyticsData), _localizationKey(std::move(localizationKey)) {}

void Resource::SetValue(platform::ObscuredInt value) {
    ValueForEdit() = value;
    SetDirty();
    // Comes last, so listeners read the new balance and find it already marked dirty.
    NotifyListeners();
}

bool Resource::TrySpend(int amount, std::string_view source) {
    const int balance = Balance();
    if (amount < 0 || balance < amount) {
        return false;
    }
    // Sent before the write: a listener that spends in response to SetValue then makes its report
    // after this one.
    SendSinkEvent(balance, amount, source);
    SetValue(balance - amount);
    return true;
}

bool Resource::Award(int amount, std::string_view source) {
    if (amount < 0) {
        return false;
    }
    const int balance = Balance();
    // Caps the addition at the room left: at 2147483640 an award of 10 adds 7. A negative balance
    // counts as 0 here, because subtracting it from the largest int would overflow.
    const int added = std::min(amount, std::numeric_limits<int>::max() - std::max(balance, 0));
    SendSourceEvent(balance, added, source);
    SetValue(balance + added);
    return true;
}

void Resource::SendSourceEvent(int balance, int amount, std::string_view source) {
    // Widened before adding, so the sum cannot overflow an int. The earlier balance travels as
    // "pre_sink_balance" for awards as well as spends.
    Report("resource_source", std::int64_t{balance} + amount, amount, balance, source);
}

void Resource::SendSinkEvent(int balance, int cost, std::string_view source) {
    Report("resource_sink", std::int64_t{balance} - cost, cost, balance, source);
}

void Resource::Report(const char* eventName, std::int64_t balanceAfter, std::int64_t amount,
                      std::int64_t before, std::string_view source) const {
    if (!_autoReportAnalyticsData) {
        return;
    }
    std::vector<Parameter> parameters{
        {"currency", _localizationKey}, {"balance", balanceAfter},       {"amount", amount},
        {"pre_sink_balance", before},   {"source", std::string(source)},
    };
    if (_additionalAnalyticsData != nullptr) {
        for (const AdditionalAnalyticsData::Entry& entry : _additionalAnalyticsData->entries) {
            // Calling an empty std::function would throw, so an entry without a value is skipped
            // as well.
            if (entry.name.empty() || !entry.value) {
                continue;
            }
            std::visit([&](const auto& value) { parameters.emplace_back(entry.name, value); }, entry.value());
        }
    }
    Dispatcher::RunOnMainWhenAvailable(
        [name = std::string(eventName), parameters = std::move(parameters)]() mutable {
            CustomAnalyticsShortcuts::LogEvent(std::move(name), std::move(parameters));
        });
}
