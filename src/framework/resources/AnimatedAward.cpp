/*
 * Turns animation progress into balance changes. Step converts the share into a total reached, and
 * MoveTo applies it as a difference against _added, the running record of what this award has put
 * in. Complete takes the same path with the full amount, then reports.
 */
#include "framework/resources/AnimatedAward.hpp"

#include "framework/resources/Resource.hpp"
#include "platform/InvariantFormat.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

AnimatedAward::AnimatedAward(Resource& resource, int amount, std::string source)
    : _resource(resource), _amount(std::max(amount, 0)), _source(std::move(source)) {}

int AnimatedAward::AnimatedBalance(int start, int amount, float progress) {
    const float share = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    const double reached = platform::RoundHalfToEven(static_cast<double>(share * static_cast<float>(amount)));
    return static_cast<int>(
        std::min(static_cast<double>(start) + reached, static_cast<double>(std::numeric_limits<int>::max())));
}

void AnimatedAward::MoveTo(int reached) {
    const int before = _resource.Balance();
    // Starts from the current balance, so changes made by others survive: at balance 90 with 3
    // already added, reaching 5 wants 92.
    const std::int64_t wanted = std::int64_t{before} + reached - _added;
    const int after = static_cast<int>(std::clamp<std::int64_t>(wanted, 0, std::numeric_limits<int>::max()));
    // Counts the change left after clamping, and before SetValue, because listeners run inside
    // that call and may step again.
    _added += after - before;
    _resource.SetValue(after);
}

void AnimatedAward::Step(float progress) {
    if (_completed) {
        return;
    }
    MoveTo(AnimatedBalance(0, _amount, progress));
}

void AnimatedAward::Complete() {
    if (_completed) {
        return;
    }
    MoveTo(_amount);
    _completed = true;
    const int balance = _resource.Balance();
    _resource.SendSourceEvent(balance - _added, _added, _source);
}
