#include "framework/resources/AnimatedAward.hpp"

#include "framework/resources/Resource.hpp"
#include "platform/InvariantFormat.hpp"

#include <algorithm>
#include <cmath>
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

int AnimatedAward::Start() {
    if (!_start) {
        _start = _resource.Balance();
    }
    return *_start;
}

void AnimatedAward::Step(float progress) {
    if (_completed) {
        return;
    }
    _resource.SetValue(AnimatedBalance(Start(), _amount, progress));
}

void AnimatedAward::Complete() {
    if (_completed) {
        return;
    }
    const int start = Start();
    const int end = AnimatedBalance(start, _amount, 1.0f);
    _completed = true;
    _resource.SetValue(end);
    _resource.SendSourceEvent(start, end - start, _source);
}
