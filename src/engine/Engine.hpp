#pragma once

#include "engine/Callback.hpp"
#include "engine/Clock.hpp"
#include "engine/Context.hpp"
#include "engine/MainThreadQueue.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"
#include "engine/Scene.hpp"
#include "engine/Scheduler.hpp"
#include "engine/input/PointerInput.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Points in a frame where engine systems (input, tweens, rendering, saving) plug in.
enum class FramePhase { Input, Tweens, Render, EndOfFrame };

struct EngineOptions {
    // Tests pass a ManualClock and drive frames with Step; null means the system clock.
    IClock* clock = nullptr;
    std::optional<std::uint64_t> seed;
    std::filesystem::path resourceRoot = Resources::DefaultRoot();
};

// A scene load requested in the background: it reaches progress 0.9 and waits there
// until AllowSceneActivation is set; the switch then happens at the end of a frame.
class SceneLoad {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    Event<>& Completed() { return _completed; }

private:
    friend class Engine;
    int _buildIndex = -1;
    float _progress = 0.0f;
    bool _allowActivation = true;
    bool _done = false;
    std::int64_t _requestFrame = 0;
    Event<> _completed;
};

// The main loop. One frame runs, in order: input hooks, the main-thread queue, Start of
// newly enabled components, Update, routines and delayed calls, tween hooks,
// LateUpdate, render hooks, end-of-frame hooks, deferred destruction, then a pending
// scene switch. One engine exists at a time; Engine::Current() reaches it through the
// context the engine owns (its own state: the screen, the engine's log sink).
class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(EngineOptions options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine* Current() { return FindContextSlot<Engine>(); }
    // The engine's own context; the composition root stacks the game's on top of it.
    engine::Context& GetContext() { return _context; }

    // Timing, as Time exposes it.
    double DeltaTime() const { return _deltaTime; }
    double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    double RealtimeSinceStartup() const { return _clock->Now() - _startTime; }
    std::int64_t FrameCount() const { return _frameCount; }
    double TimeScale() const { return _timeScale; }
    // Negative and NaN scales stop scaled time; a NaN would poison it for good.
    void SetTimeScale(double scale) { _timeScale = scale >= 0 ? scale : 0; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    Scheduler& GetScheduler() { return _scheduler; }
    MainThreadQueue& Queue() { return _queue; }
    engine::Random& GetRandom() { return _random; }
    const engine::Resources& GetResources() const { return _resources; }
    Event<>& Hooks(FramePhase phase) { return _hooks[static_cast<std::size_t>(phase)]; }
    input::PointerInput& Pointer() { return _pointer; }

    // An engine-wide system (tweens, UI events, audio), made on first use with
    // T(Engine&) and kept until the engine goes, after the scenes are torn down.
    template <class T>
    T& System() {
        for (auto& [type, system] : _systems) {
            if (type == std::type_index(typeid(T))) {
                return *static_cast<T*>(system.get());
            }
        }
        auto owned = std::shared_ptr<T>(std::make_shared<T>(*this));
        T& ref = *owned;
        _systems.emplace_back(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }

    // Scenes.
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    Scene& ActiveScene() { return *_activeScene; }
    Scene& PersistentScene() { return *_persistentScene; }
    // Replaces the active scene at the end of this frame.
    void LoadScene(int buildIndex);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    // Keeps a root object (and its children) alive across scene changes.
    void DontDestroyOnLoad(SceneObject& root);

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        auto found = _persistentScene->FindObjectsOfType<T>(includeInactive);
        auto more = _activeScene->FindObjectsOfType<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto found = FindObjectsOfType<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    // Frames.
    void RunFrame();
    // Test driver: advances the manual clock by `seconds`, then runs one frame.
    void Step(double seconds);
    void StepFrames(int count, double seconds);

    // How Run spends the time between frames: at most `seconds`, returning early when
    // input arrives if `wakeOnInput` (the window waits on its event queue).
    using FrameWait = std::function<void(double seconds, bool wakeOnInput)>;
    // The longest the loop sleeps between idle frames: components that change things in
    // Update on their own (a countdown) still get a few frames a second, and no sleep
    // loses scaled time to the cap on a frame's delta.
    static constexpr double kIdleFrameSeconds = 0.25;
    // Runs frames until a quit is requested; `beforeFrame` may feed platform events.
    // While anything animates (see RequestNextFrame), frames come at the target frame
    // rate; otherwise the loop waits, woken by input, until the next routine or delayed
    // call is due or kIdleFrameSeconds have passed. `wait` sleeps by default. Returns
    // after the quit has been handled.
    void Run(const std::function<void()>& beforeFrame = {}, const FrameWait& wait = {});
    // Says that the next frame must come at the frame rate: something changed the picture
    // in this frame or moves on in the next (a tween, a new picture drawn); asked before
    // a frame, it holds for that frame. Input, work
    // in the main-thread queue, routines waiting by frames or on a condition, starts and
    // scene loads ask for it by themselves.
    void RequestNextFrame() { _nextFrameWanted = true; }
    // Real seconds Run may wait after this frame before the next: 0 for the frame rate.
    double IdleSeconds() const;

    void RequestQuit() { _quitRequested = true; }
    // Quits now, outside a frame: quit callbacks, then every scene torn down. Called from
    // inside a frame it acts as RequestQuit, since the caller may be one of the objects.
    void Shutdown();
    bool QuitRequested() const { return _quitRequested; }
    bool HasQuit() const { return _hasQuit; }

    // Application events, sent to every enabled component of active objects.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    bool ApplicationPaused() const { return _paused; }

private:
    friend class Component;
    friend class SceneObject;
    friend void Destroy(Component&);

    void ComponentEnabled(Component& component);
    void ComponentDisabled(Component& component);
    void ComponentDestroyed(Component& component);
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);

    void RunFrameSteps();
    void AdvanceTime();
    void RunStarts();
    void RunUpdates(bool late);
    void RunDestructions();
    void RunSceneLoads();
    void SwitchScene(int buildIndex);
    void ForEachLive(const std::function<void(Component&)>& action);
    void CompactUpdatables();

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct DestroyRequest {
        SceneObject* object = nullptr;
        Component* component = nullptr;
        std::weak_ptr<const void> life;
    };

    // First, so that it outlives everything the engine tears down.
    engine::Context _context;
    std::unique_ptr<IClock> _ownedClock;
    IClock* _clock;
    engine::Random _random;
    engine::Resources _resources;
    Scheduler _scheduler;
    MainThreadQueue _queue;
    Event<> _hooks[4];
    input::PointerInput _pointer;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> _systems;

    double _startTime = 0.0;
    double _lastFrameClock = 0.0;
    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _timeScale = 1.0;
    std::int64_t _frameCount = 0;
    int _targetFrameRate = -1;

    std::vector<SceneEntry> _sceneTable;
    std::unique_ptr<Scene> _persistentScene;
    std::unique_ptr<Scene> _activeScene;
    std::optional<int> _pendingScene;
    std::vector<std::shared_ptr<SceneLoad>> _sceneLoads;

    std::vector<Component*> _updatables;
    std::size_t _updatableHoles = 0;
    std::vector<Component*> _startQueue;
    std::vector<DestroyRequest> _destroyQueue;

    bool _inFrame = false;
    bool _nextFrameWanted = false;
    bool _quitRequested = false;
    bool _hasQuit = false;
    bool _paused = false;
};

} // namespace engine
