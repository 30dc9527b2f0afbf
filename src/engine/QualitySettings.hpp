#pragma once

namespace engine {

// The rendering quality level of the run, in the engine's context: the device rating
// chooses it at start-up; effects that cost a weak device its frame rate read it.
class QualitySettings {
public:
    // No level is chosen until a rating has run.
    static constexpr int kUnrated = -1;

    int Level() const { return _level; }
    void SetLevel(int level) { _level = level; }

private:
    int _level = kUnrated;
};

} // namespace engine
