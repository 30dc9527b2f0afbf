/*
 * Drives the game one frame at a time and owns the state a frame works on. AdvanceTime fixes the
 * frame's times, then the later steps work through lists that components and callers fill, so a
 * start, destruction or scene switch asked for in a callback waits for its own step. Run wraps
 * RunFrame in pacing and idle waits, while Step drives it from a manual clock. A quit asked for
 * inside a frame is only noted, and carried out once the frame has ended.
 */
#include "engine/Engine.hpp"

#include "engine/Log.hpp"
#include "engine/MainThread.hpp"
#include "engine/Screen.hpp"
#include "engine/Time.hpp"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace engine {

// A clock passed in is borrowed and has to outlive the engine; only the default one is held in
// _ownedClock.
Engine::Engine(EngineOptions options)
    : _ownedClock(options.clock == nullptr ? std::make_unique<SystemClock>() : nullptr),
      _clock(options.clock != nullptr ? options.clock : _ownedClock.get()),
      _random(options.seed.value_or(Random::SeedFromDevice())), _resources(std::move(options.resourceRoot)) {
    // The look-up also searches covered contexts, so it finds an engine lying beneath other
    // contexts. It must precede Refer, or this engine would find itself.
    if (_context.Find<Engine>() != nullptr) {
        throw std::logic_error("only one engine may exist at a time");
    }
    _context.Refer(*this);
    _context.Emplace<ScreenMetrics>();
    MarkMainThread();
    _startTime = _clock->Now();
    _lastFrameClock = _startTime;
    _persistentScene = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    _activeScene = std::make_unique<Scene>(*this, "Untitled", -1);
}

Engine::~Engine() {
    if (!_hasQuit) {
        _activeScene->DestroyAll();
        _persistentScene->DestroyAll();
    }
    // Popped one by one because a vector doesn't promise the order in which it destroys its
    // elements.
    while (!_systems.empty()) {
        _systems.pop_back(); // newest first: later systems may use earlier ones
    }
}

// ---- time ----------------------------------------------------------------------

void Engine::AdvanceTime() {
    const double now = _clock->Now();
    // A clock set backwards gives a delta of 0 instead of a negative one, so neither running time
    // ever decreases.
    _unscaledDeltaTime = std::max(0.0, now - _lastFrameClock);
    _lastFrameClock = now;
    if (_frameCount == 0) {
        // The first frame has no predecessor to measure from.
        _unscaledDeltaTime = 0.0;
    }
    // The cap applies before the scale. A gap of 0.1 s below the cap, at scale 0.5, adds 0.05 s to
    // scaled time and the full 0.1 s to unscaled time.
    _deltaTime = std::min(_unscaledDeltaTime, Time::kMaximumDeltaTime) * _timeScale;
    _time += _deltaTime;
    _unscaledTime += _unscaledDeltaTime;
    ++_frameCount;
}

// ---- frame ---------------------------------------------------------------------

void Engine::RunFrame() {
    if (_hasQuit) {
        return;
    }
    // Clears the flag even when a step throws; left set, it would make every later Shutdown merely
    // note the request.
    struct FrameScope {
        bool& inFrame;
        explicit FrameScope(bool& flag) : inFrame(flag) { inFrame = true; }
        ~FrameScope() { inFrame = false; }
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;
    };
    {
        const FrameScope scope(_inFrame);
        RunFrameSteps();
    }
    // Outside the scope on purpose: with _inFrame still set, Shutdown would only set
    // _quitRequested again.
    if (_quitRequested) {
        Shutdown();
    }
}

void Engine::RunFrameSteps() {
    AdvanceTime();
    // Sampled before the input hooks get a chance to consume the pending input.
    _nextFrameWanted = _nextFrameWanted || _pointer.HasPending();
    _hooks[static_cast<std::size_t>(FramePhase::Input)].Invoke();
    _queue.Drain();
    RunStarts();
    RunUpdates(false);
    _scheduler.Tick();
    _hooks[static_cast<std::size_t>(FramePhase::Tweens)].Invoke();
    RunUpdates(true);
    _hooks[static_cast<std::size_t>(FramePhase::Render)].Invoke();
    _hooks[static_cast<std::size_t>(FramePhase::EndOfFrame)].Invoke();
    RunDestructions();
    RunSceneLoads();
}

void Engine::Step(double seconds) {
    auto* manual = dynamic_cast<ManualClock*>(_clock);
    if (manual == nullptr) {
        throw std::logic_error("Engine::Step needs a ManualClock");
    }
    manual->Advance(seconds);
    RunFrame();
}

void Engine::StepFrames(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        Step(seconds);
    }
}

void Engine::Run(const std::function<void()>& beforeFrame, const FrameWait& wait) {
    const FrameWait sleep = [](double seconds, bool) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    };
    const FrameWait& pass = wait ? wait : sleep;
    double next = _clock->Now();
    while (!_hasQuit) {
        if (beforeFrame) {
            beforeFrame();
        }
        if (_hasQuit) {
            break;
        }
        // A paused engine still runs a frame once a quit is requested, because RunFrame is what
        // carries the quit out.
        const bool running = !_paused || _quitRequested;
        if (running) {
            RunFrame();
        }
        if (_hasQuit) {
            break;
        }
        const double now = _clock->Now();
        const double idle = running ? IdleSeconds() : kIdleFrameSeconds;
        // Cleared only after IdleSeconds has read it, so a request made during the wait or in
        // beforeFrame counts for the coming frame.
        _nextFrameWanted = false;
        if (idle > 0.0) {
            pass(idle, true);
            // The schedule restarts from the moment of waking, so time spent idle isn't counted as
            // frames owed.
            next = _clock->Now();
            continue;
        }
        // Animating: frames at the frame rate, input waits for its frame. A slow frame
        // does not make the next ones hurry to catch up.
        const int fps = _targetFrameRate > 0 ? _targetFrameRate : 60;
        // At 50 fps with next at 1.00, a frame ending at 1.005 moves next to 1.02 and waits 0.015
        // s. One ending at 1.05 moves next to 1.05, doesn't wait, and puts the following frame at
        // 1.07.
        next = std::max(next + 1.0 / fps, now);
        if (next > now) {
            pass(next - now, false);
        }
    }
}

double Engine::IdleSeconds() const {
    // Each of these is work that the very next frame has to pick up, so waiting would delay it.
    if (_nextFrameWanted || !_queue.Empty() || !_startQueue.empty() || !_sceneLoads.empty() ||
        _pendingScene || _quitRequested) {
        return 0.0;
    }
    const double wake = _scheduler.SecondsToNextWake(_time, RealtimeSinceStartup(), _timeScale);
    return std::min(wake, kIdleFrameSeconds);
}

void Engine::RunStarts() {
    std::vector<Component*> queue;
    // Components enabled by a Start callback go into the emptied member queue and start in the
    // next frame, leaving this loop's vector untouched.
    queue.swap(_startQueue);
    for (Component* component : queue) {
        if (component == nullptr) {
            continue;
        }
        // Cleared even if the component is disabled by now, so that enabling it later can queue
        // its Start again.
        component->_startQueued = false;
        if (component->_live && !component->_started) {
            component->RunStart();
        }
    }
}

void Engine::RunUpdates(bool late) {
    // The count is fixed up front: components enabled during the pass are appended and wait for
    // the next one. Access is by index because appending may move the vector's storage.
    const std::size_t count = _updatables.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _updatables[i];
        // Null marks a component disabled since the last compaction. One enabled during Update
        // isn't started yet, so it also misses this frame's LateUpdate.
        if (component == nullptr || !component->_started) {
            continue;
        }
        if (late) {
            component->Call("LateUpdate", &Component::LateUpdate);
        } else {
            component->Call("Update", &Component::Update);
        }
    }
    // Closing the gaps has to wait for the end of the loop, since it shifts the entries the loop
    // indexes.
    CompactUpdatables();
}

void Engine::CompactUpdatables() {
    // Compacts once the holes reach half the size plus 8: a list of 100 entries needs 58 holes.
    // Lists shorter than 16 can never get there and keep their holes.
    if (_updatableHoles * 2 < _updatables.size() + 16) {
        return;
    }
    std::size_t out = 0;
    for (Component* component : _updatables) {
        if (component != nullptr) {
            // The slot must follow the move, as ComponentDisabled uses it to index the list
            // directly.
            component->_slot = out;
            _updatables[out++] = component;
        }
    }
    _updatables.resize(out);
    _updatableHoles = 0;
}

void Engine::ComponentEnabled(Component& component) {
    if (component.Updates() != Component::kNoUpdates) {
        component._slot = _updatables.size();
        _updatables.push_back(&component);
    }
    // Queued whatever Updates returns, since a component off the frame list still gets its Start.
    // The flag keeps repeated enabling from queuing it twice.
    if (!component._started && !component._startQueued) {
        component._startQueued = true;
        _startQueue.push_back(&component);
    }
}

void Engine::ComponentDisabled(Component& component) {
    if (component._slot != Component::kNoSlot) {
        // Nulled rather than erased, which keeps the other slots valid and allows disabling in the
        // middle of an update pass.
        _updatables[component._slot] = nullptr;
        component._slot = Component::kNoSlot;
        ++_updatableHoles;
    }
}

void Engine::ComponentDestroyed(Component& component) {
    ComponentDisabled(component);
    if (component._startQueued) {
        std::replace(_startQueue.begin(), _startQueue.end(), &component, static_cast<Component*>(nullptr));
        component._startQueued = false;
    }
}

// ---- destruction ---------------------------------------------------------------

void Engine::QueueDestroy(SceneObject& object) {
    // The token lets RunDestructions recognise an object that is already gone, including one
    // queued twice, without touching its pointer.
    _destroyQueue.push_back({&object, nullptr, object.LifeToken()});
}

void Engine::QueueDestroy(Component& component) {
    _destroyQueue.push_back({nullptr, &component, component.LifeToken()});
}

void Engine::RunDestructions() {
    // Destroy callbacks may destroy more; those go in the same pass.
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
        // A copy, because destroy callbacks may append to the queue and move its storage.
        const DestroyRequest request = _destroyQueue[i];
        if (request.life.expired()) {
            continue; // went with a parent destroyed earlier in this pass
        }
        if (request.object != nullptr) {
            request.object->RunDestroy();
            std::unique_ptr<SceneObject> gone = request.object->Detach();
        } else if (!request.component->_destroyed) {
            Component& component = *request.component;
            component.RunDestroy();
            auto& list = component._owner->_components;
            // Searched for after the callbacks have run, as they may have changed the owner's
            // component list.
            auto it =
                std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
            // Ownership leaves the list before the entry is erased, so the component dies only
            // after the list is whole again.
            std::unique_ptr<Component> goneComponent = std::move(*it);
            list.erase(it);
            goneComponent->EndLife(); // before its members go: see Trackable
        }
    }
    _destroyQueue.clear();
}

// ---- scenes --------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    if (buildIndex < 0) {
        throw std::invalid_argument("scene build index must not be negative");
    }
    // Registering index 3 in an empty table makes four entries; 0 to 2 have no builder, and
    // SwitchScene reports them as missing. Registering an index again replaces its entry.
    if (static_cast<std::size_t>(buildIndex) >= _sceneTable.size()) {
        _sceneTable.resize(static_cast<std::size_t>(buildIndex) + 1);
    }
    _sceneTable[static_cast<std::size_t>(buildIndex)] = {std::move(name), std::move(builder)};
}

void Engine::LoadScene(int buildIndex) {
    // One request is held at a time, so the last call before the switch wins.
    _pendingScene = buildIndex;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    load->_buildIndex = buildIndex;
    load->_requestFrame = _frameCount;
    _sceneLoads.push_back(load);
    return load;
}

void Engine::DontDestroyOnLoad(SceneObject& root) {
    if (root.Parent() != nullptr) {
        LogMessage(LogSeverity::Warning, "DontDestroyOnLoad works on root objects only: " + root.Name());
        return;
    }
    if (root._tearingDown) {
        LogMessage(LogSeverity::Warning,
                   "DontDestroyOnLoad refused: '" + root.Name() + "' is being destroyed");
        return;
    }
    if (&root.GetScene() == _persistentScene.get()) {
        return;
    }
    // Between the two scenes' lists, self is the sole owner of the object.
    std::unique_ptr<SceneObject> self = root.Detach();
    root.MoveToScene(*_persistentScene);
    _persistentScene->_roots.push_back(std::move(self));
}

void Engine::RunSceneLoads() {
    for (auto& load : _sceneLoads) {
        // Loading takes one frame; the scene then waits for its activation.
        if (load->_requestFrame < _frameCount) {
            load->_progress = 0.9f;
        }
    }
    // At most one background load activates per frame: the earliest requested among those ready
    // and allowed.
    auto ready = std::find_if(_sceneLoads.begin(), _sceneLoads.end(), [](const auto& load) {
        return load->_progress >= 0.9f && load->_allowActivation;
    });
    if (ready != _sceneLoads.end()) {
        std::shared_ptr<SceneLoad> load = *ready;
        // Removed before the switch, because the builder may request another load and invalidate
        // the iterator.
        _sceneLoads.erase(ready);
        SwitchScene(load->_buildIndex);
        load->_progress = 1.0f;
        load->_done = true;
        load->_completed.Invoke();
    }
    if (_pendingScene) {
        const int index = *_pendingScene;
        // Reset first, so a LoadScene call made by the new scene's builder survives for the next
        // frame.
        _pendingScene.reset();
        SwitchScene(index);
    }
}

void Engine::SwitchScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= _sceneTable.size() ||
        !_sceneTable[static_cast<std::size_t>(buildIndex)].builder) {
        LogMessage(LogSeverity::Error, "no scene with build index " + std::to_string(buildIndex));
        return;
    }
    _activeScene->DestroyAll();
    const SceneEntry& entry = _sceneTable[static_cast<std::size_t>(buildIndex)];
    // Installed before the builder runs, so that ActiveScene already returns the new scene to the
    // code building it.
    _activeScene = std::make_unique<Scene>(*this, entry.name, buildIndex);
    entry.builder(*_activeScene);
}

// ---- application events --------------------------------------------------------

void Engine::ForEachLive(const std::function<void(Component&)>& action) {
    for (Scene* scene : {_persistentScene.get(), _activeScene.get()}) {
        for (Component* component : scene->FindObjectsOfType<Component>(false)) {
            // The search result is a snapshot, and an earlier callback may have disabled a
            // component further along.
            if (component->_live) {
                action(*component);
            }
        }
    }
}

void Engine::SetApplicationPaused(bool paused) {
    if (_paused == paused) {
        return;
    }
    _paused = paused;
    ForEachLive(
        [paused](Component& c) { c.Call("OnApplicationPause", &Component::OnApplicationPause, paused); });
}

void Engine::SetApplicationFocus(bool focused) {
    // Unlike pausing, focus isn't stored, so repeating the same value notifies the components
    // again.
    ForEachLive(
        [focused](Component& c) { c.Call("OnApplicationFocus", &Component::OnApplicationFocus, focused); });
}

void Engine::Shutdown() {
    if (_hasQuit) {
        return;
    }
    if (_inFrame) {
        _quitRequested = true;
        return;
    }
    _hasQuit = true; // set first: a quit or destroy callback may call Shutdown again
    ForEachLive([](Component& c) { c.Call("OnApplicationQuit", &Component::OnApplicationQuit); });
    _activeScene->DestroyAll();
    _persistentScene->DestroyAll();
    // Settles requests still queued, including those made by quit callbacks; objects that went
    // with their scene are skipped through their expired tokens.
    RunDestructions();
}

} // namespace engine
