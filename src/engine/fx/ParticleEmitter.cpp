/*
 * Simulates particles in canvas space and turns them into image draw commands. Play resets the
 * emission clock; each Update then moves the live particles first and emits afterwards, so a
 * newborn is drawn at its start point before it ages. Bursts and the steady rate both go through
 * Emit, which keeps the count within maxParticles. An optional target area, looked up once per
 * simulation pass, pulls particles in and removes those that enter it.
 */
#include "engine/fx/ParticleEmitter.hpp"

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::fx {
namespace {

const render::SpritePtr& DefaultSprite() {
    // Built on first use and shared by the emitters that have no sprite of their own.
    static const render::SpritePtr circle = [] {
        auto sprite = std::make_shared<render::Sprite>();
        sprite->kind = render::Sprite::Kind::Circle;
        return sprite;
    }();
    return circle;
}

} // namespace

ParticleEmitter::ParticleEmitter(ParticleSettings settings) : _settings(std::move(settings)) {}

void ParticleEmitter::Awake() {
    // The UI pass draws emitters with the parts of their rect transform.
    if (auto* rect = Owner().GetComponent<ui::RectTransform>()) {
        rect->MarkPartsChanged();
    }
    if (_settings.playOnAwake) {
        Play();
    }
}

void ParticleEmitter::OnDestroy() {
    if (auto* rect = Owner().GetComponent<ui::RectTransform>()) {
        rect->MarkPartsChanged();
    }
}

void ParticleEmitter::Play() {
    // EmitOverTime walks the bursts with a single index, so they must be in time order. Bursts
    // added or retimed while playing are not sorted until the next Play.
    std::sort(_settings.bursts.begin(), _settings.bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    _playing = true;
    _time = 0.0f;
    _rateCarry = 0.0f;
    _nextBurst = 0;
}

void ParticleEmitter::Stop(bool clear) {
    _playing = false;
    if (clear) {
        Clear();
    }
}

Vector2 ParticleEmitter::Position() const {
    const ui::RectTransform* rect = Owner().GetComponent<ui::RectTransform>();
    return rect != nullptr ? rect->Position() : _position;
}

void ParticleEmitter::SetCollisionTarget(const ui::RectTransform* target) {
    _target = WeakRef<const ui::RectTransform>(target);
}

void ParticleEmitter::SetCollisionRect(std::optional<Rect> canvasRect) {
    _collisionRect = canvasRect;
}

std::optional<Rect> ParticleEmitter::TargetArea() const {
    // An explicit rectangle wins over a target object.
    if (_collisionRect) {
        return _collisionRect;
    }
    const ui::RectTransform* target = _target.Get();
    if (target == nullptr) {
        return std::nullopt;
    }
    // The area is the upright box around the four corners, so a turned target gets a larger one: a
    // square of side 100 turned by 45 degrees gives a box about 141 wide.
    const auto corners = target->GetWorldCorners();
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2 c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

float ParticleEmitter::Random(FloatRange range) {
    // An empty or reversed range gives its minimum without drawing a random number.
    return range.max > range.min ? GetEngine().GetRandom().Range(range.min, range.max) : range.min;
}

void ParticleEmitter::Emit(int count) {
    const Vector2 origin = Position();
    // With a limit of 1000 and 990 alive, a request for 25 makes 10; the rest are dropped, not
    // postponed. A negative count makes none.
    const int room = std::max(0, _settings.maxParticles - ParticleCount());
    count = std::min(count, room);
    constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < count; ++i) {
        const float angle = (_settings.direction + Random({-_settings.spread, _settings.spread})) * kDegrees;
        const Vector2 heading{std::cos(angle), std::sin(angle)};
        const float offsetAngle = Random({0.0f, 360.0f}) * kDegrees;
        const Vector2 offset =
            Vector2{std::cos(offsetAngle), std::sin(offsetAngle)} * Random({0.0f, _settings.spawnRadius});
        Particle p;
        p.free = p.position = origin + offset;
        p.velocity = heading * Random(_settings.startSpeed);
        // The floor keeps the division by lifetime in AppendTo away from zero.
        p.lifetime = std::max(Random(_settings.lifetime), 1e-3f);
        p.size = Random(_settings.startSize);
        _particles.push_back(p);
    }
}

void ParticleEmitter::Update() {
    const Engine& engine = GetEngine();
    const auto deltaTime =
        static_cast<float>(_settings.unscaledTime ? engine.UnscaledDeltaTime() : engine.DeltaTime());
    Simulate(deltaTime);
    if (_playing) {
        EmitOverTime(deltaTime);
    }
}

void ParticleEmitter::EmitOverTime(float deltaTime) {
    // Bursts at time 0 go out in the first update after Play.
    _time += deltaTime;
    // Each turn handles one emission cycle, so a long frame loses no bursts. With a looping
    // duration of 1, a step from 0.9 to 1.2 fires the bursts left up to 1, goes back to 0.2 and
    // fires those of the new cycle up to 0.2. A burst timed after the duration does not fire.
    while (_playing) {
        const float cycleEnd = std::min(_time, _settings.duration);
        while (_nextBurst < _settings.bursts.size() &&
               _settings.bursts[_nextBurst].time <= cycleEnd + 1e-6f) {
            Emit(_settings.bursts[_nextBurst++].count);
        }
        if (_time < _settings.duration) {
            break;
        }
        if (!_settings.looping) {
            _playing = false;
            break;
        }
        _time -= _settings.duration;
        _nextBurst = 0;
        // Subtracting a zero duration would make no progress and loop forever, so such an emitter
        // runs one cycle per update.
        if (_settings.duration <= 0.0f) {
            break;
        }
    }
    // The fraction of a particle is carried over, so low rates still emit: 50 per second at 0.016
    // s gives 0.8, so none, then 1.6, so one with 0.6 kept.
    _rateCarry += _settings.rateOverTime * deltaTime;
    const int due = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(due);
    Emit(due);
}

void ParticleEmitter::Simulate(float deltaTime) {
    const std::optional<Rect> area = TargetArea();
    const bool attract = area && _settings.attractDuration > 0.0f;
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += deltaTime;
        p.velocity += _settings.gravity * deltaTime;
        p.free += p.velocity * deltaTime;
        p.position = p.free;
        if (attract && p.age > _settings.attractDelay) {
            // The pull blends from the free path and leaves the velocity alone. With a delay of
            // 0.5 and a duration of 1, a particle aged 1 has u = 0.5 and lies a quarter of the way
            // to the centre; at 1.5 it is there.
            const float u = std::min(1.0f, (p.age - _settings.attractDelay) / _settings.attractDuration);
            p.position = Vector2::Lerp(p.free, area->Center(), u * u);
        }
        // Tested before the lifetime, so a particle that arrives on its last frame still counts as
        // a hit.
        if (area && area->Contains(p.position)) {
            const Vector2 hit = p.position;
            // The last particle fills the gap and `i` stays put so that it is simulated too; the
            // order of particles is not kept. The hit point is copied beforehand because `p` now
            // refers to another particle or to none. Listeners run last, and nothing here uses `p`
            // after them, so they may emit or clear.
            _particles[i] = _particles.back();
            _particles.pop_back();
            _collided.Invoke(hit);
            continue;
        }
        if (p.age >= p.lifetime) {
            _particles[i] = _particles.back();
            _particles.pop_back();
            continue;
        }
        ++i;
    }
}

void ParticleEmitter::AppendTo(render::DrawList& list, float scaleFactor, float screenHeight) const {
    const render::SpritePtr& sprite = _settings.sprite ? _settings.sprite : DefaultSprite();
    const bool sized = !_settings.sizeOverLifetime.Keys().empty();
    for (const Particle& p : _particles) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size =
            p.size * (sized ? _settings.sizeOverLifetime.EvaluateNormalized(life) : 1.0f) * scaleFactor;
        render::DrawCommand command;
        command.kind = render::DrawCommand::Kind::Image;
        // Canvas y runs up and screen y down, so y is flipped. At scale 2 on a screen 1080 high, a
        // particle of size 20 at y = 100 is 40 pixels wide with its top at 1080 - 200 - 20 = 860.
        command.rect = {p.position.x * scaleFactor - size / 2,
                        screenHeight - p.position.y * scaleFactor - size / 2, size, size};
        command.color = Color::Lerp(_settings.startColor, _settings.endColor, life);
        command.sprite = sprite;
        list.Add(std::move(command));
    }
}

void ParticleEmitter::AppendTo(render::DrawList& list) const {
    const ui::RectTransform* rect = Owner().GetComponent<ui::RectTransform>();
    AppendTo(list, rect != nullptr ? rect->ScaleFactor() : 1.0f, static_cast<float>(Screen::Height()));
}

} // namespace engine::fx
