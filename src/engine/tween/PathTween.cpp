/*
 * Turns the start value and the waypoints into a table of running distances at startup, then reads
 * each position from it by eased distance, so speed does not depend on how far apart the points
 * lie.
 */
#include "engine/tween/PathTween.hpp"

#include <algorithm>
#include <cmath>

namespace engine::tween {
namespace {

float Length(Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

PathTween::PathTween(std::int64_t createdFrame, Easing easing, double duration, Getter getter, Setter setter,
                     std::vector<Vector3> waypoints)
    : ValueTween(createdFrame, std::move(easing), duration, std::move(getter), std::move(setter),
                 waypoints.empty() ? Vector3{} : waypoints.back()),
      _waypoints(std::move(waypoints)) {}

void PathTween::Startup() {
    ValueTween::Startup();
    _points.clear();
    _points.push_back(Start());
    _points.insert(_points.end(), _waypoints.begin(), _waypoints.end());
    _distances.assign(1, 0.0f);
    for (std::size_t i = 1; i < _points.size(); ++i) {
        _distances.push_back(_distances.back() + Length(_points[i] - _points[i - 1]));
    }
}

Vector3 PathTween::ValueAt(float t) const {
    if (_points.size() < 2 || _distances.back() <= 0.0f) {
        return _points.empty() ? Start() : _points.back();
    }
    const float distance = _distances.back() * GetEasing().Apply(t);
    // The search leaves out the first and last entries, so i stays within 1..size-1 even when the
    // ease overshoots. With distances 0, 3, 10 and distance 5 it gives i = 2 and u = 2/7.
    const auto next = std::upper_bound(_distances.begin() + 1, _distances.end() - 1, distance);
    const std::size_t i = static_cast<std::size_t>(next - _distances.begin());
    const float span = _distances[i] - _distances[i - 1];
    const float u = span > 0.0f ? (distance - _distances[i - 1]) / span : 1.0f;
    return Vector3::Lerp(_points[i - 1], _points[i], u);
}

} // namespace engine::tween
