#pragma once

namespace engine {

// Source of real time in seconds. The engine reads it once per frame; tests drive a
// ManualClock so that nothing depends on the wall clock.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() const = 0;
};

class SystemClock final : public IClock {
public:
    double Now() const override;
};

class ManualClock final : public IClock {
public:
    double Now() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }
    void Set(double seconds) { _now = seconds; }

private:
    double _now = 0.0;
};

} // namespace engine
