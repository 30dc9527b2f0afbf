#pragma once

#include "engine/Math.hpp"

#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::input {

// One line of a replay script. Positions are in the 1080 × 1920 reference space.
struct ReplayAction {
    enum class Kind { Press, Move, Release, Back, Wait, Screenshot, Signal, Quit };
    Kind kind = Kind::Wait;
    Vector2 position;     // Press, Move
    double seconds = 0.0; // Wait; Move: time to glide there (0 jumps)
    std::string path;     // Screenshot; Signal: its name
    int line = 0;
};

struct ReplayParseResult;

// A script of input actions, one per line:
//   press X Y | move X Y [SECONDS] | release | back | wait SECONDS | screenshot FILE |
//   signal NAME | quit
// A signal is a developer request that the app knows by name (raising an overlay, say).
// Blank lines and everything after a '#' that starts a word are ignored.
class ReplayScript {
public:
    static ReplayParseResult Parse(std::istream& text);
    static ReplayParseResult Parse(const std::string& text);
    // Errors name the file too.
    static ReplayParseResult Load(const std::filesystem::path& file);

    const std::vector<ReplayAction>& Actions() const { return _actions; }

private:
    std::vector<ReplayAction> _actions;
};

struct ReplayParseResult {
    std::optional<ReplayScript> script;
    std::string error; // "line N: ..." when script is empty
};

// Plays a script into the engine, called once before every frame. Pointer actions
// (press, move, release, back) each end the frame's actions, so a press and the
// release after it always arrive in different frames; waits and gliding moves take
// their time in unscaled seconds, the last wait of a script too. A screenshot ends the
// frame's actions as well: it shows the frame as the script stands at its line, before
// any later action is applied.
class ReplayPlayer {
public:
    using ScreenshotHandler = std::function<void(const std::string& path)>;
    using SignalHandler = std::function<void(const std::string& name)>;

    explicit ReplayPlayer(ReplayScript script, Vector2 referenceSize = {1080.0f, 1920.0f});

    void SetScreenshotHandler(ScreenshotHandler handler) { _screenshot = std::move(handler); }
    void SetSignalHandler(SignalHandler handler) { _signal = std::move(handler); }

    // Positions are mapped onto the current Screen size.
    void Update(Engine& engine);
    // Every action taken and the last wait or glide over.
    bool Finished() const;

private:
    Vector2 ToScreen(Vector2 reference) const;

    ReplayScript _script;
    Vector2 _referenceSize;
    ScreenshotHandler _screenshot;
    SignalHandler _signal;
    std::size_t _next = 0;
    Vector2 _position;       // the pointer, in reference space
    double _waitUntil = 0.0; // engine unscaled time
    double _now = 0.0;       // the unscaled time of the last Update
    bool _gliding = false;
    Vector2 _glideFrom;
    Vector2 _glideTo;
    double _glideStart = 0.0;
    double _glideSeconds = 0.0;
};

} // namespace engine::input
