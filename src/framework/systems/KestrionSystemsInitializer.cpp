/*
 * Starts the listed systems in dependency order and announces when all are ready. The trigger
 * event runs Init, which resets the systems, rebuilds the bus and makes a first pass. Each
 * system's report then adds its bus adapter and either completes the sequence or leads to another
 * pass for systems that were waiting. Reports can arrive inside Initialize or much later, and
 * _passRunning tells the two cases apart.
 */
#include "framework/systems/KestrionSystemsInitializer.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/systems/ISubsystemCreatorGeneric.hpp"

#include <algorithm>

using Kestrion::Packages::Subsystem::Facade;

KestrionSystemsInitializer::KestrionSystemsInitializer(SimpleEvent& whenToInitialize,
                                                       SimpleEvent& onAllSystemsHandled)
    : _whenToInitialize(whenToInitialize), _onAllSystemsHandled(onAllSystemsHandled) {
    _whenToInitialize.Subscribe(engine::Bind<&KestrionSystemsInitializer::Init>(this));
}

KestrionSystemsInitializer::~KestrionSystemsInitializer() {
    // The event is not owned here, so the subscription is taken back with the same binding that
    // made it.
    _whenToInitialize.Unsubscribe(engine::Bind<&KestrionSystemsInitializer::Init>(this));
}

void KestrionSystemsInitializer::SetSequence(InitSequence sequence) {
    // Must run before the sequence and handlers are replaced: it detaches the old handlers from
    // the old systems by index.
    ResetSystems();
    _sequence = std::move(sequence);
    _readinessHandlers.clear();
    for (std::size_t i = 0; i < _sequence.systemsToInitialize.size(); ++i) {
        // Systems may outlive the initializer; a late report must not reach it then.
        _readinessHandlers.emplace_back([this, i, life = LifeToken()] {
            if (!life.expired()) {
                OnSystemInitialized(i);
            }
        });
    }
}

void KestrionSystemsInitializer::ResetSystems() {
    _allSystemsInitialized = false;
    _initCalled.clear();
    _awaitingInitResponse.clear();
    _leftToCallInitialize.clear();
    for (std::size_t i = 0; i < _sequence.systemsToInitialize.size(); ++i) {
        SystemData& data = _sequence.systemsToInitialize[i];
        data.initCalled = false;
        if (data.system != nullptr) {
            // A system that never reported still holds the handler of the earlier start.
            data.system->onSystemInitialized().Remove(_readinessHandlers[i]);
            data.system->Reset();
            _leftToCallInitialize.push_back(data.system);
        }
    }
}

void KestrionSystemsInitializer::Init() {
    ResetSystems();
    // The adapters of an earlier start would otherwise serve every command twice.
    if (_started && Facade::Instance() != nullptr) {
        Facade::Instance()->ResetInstance();
    }
    _started = true;
    Facade::CreateInstance();
    Facade& bus = *Facade::Instance();
    // The mock factories run first, so their adapters join the bus ahead of the regular ones.
    for (const auto* factories : {&_mockSubsystemSequence, &_subsystemSequence}) {
        for (const SubsystemFactory& create : *factories) {
            bus.AddSystem(create ? create() : nullptr);
        }
    }
    HandleSync();
    // No system will ever report: the sequence is complete as it stands.
    if (_sequence.systemsToInitialize.empty()) {
        Complete();
    }
}

// Starts each system whose dependencies are ready and repeats while reports arrive during a pass.
// With A listed before B but depending on it, the first pass skips A and starts B; if B reports at
// once, the second pass starts A.
void KestrionSystemsInitializer::HandleSync() {
    do {
        _replayNeeded = false;
        _passRunning = true;
        // Clears the flag even when an Initialize throws; otherwise later reports would only
        // request a replay that no loop carries out.
        struct PassEnd {
            bool& running;
            ~PassEnd() { running = false; }
        } const passEnd{_passRunning};
        for (std::size_t i = 0; i < _sequence.systemsToInitialize.size(); ++i) {
            SystemData& data = _sequence.systemsToInitialize[i];
            if (data.initCalled || data.system == nullptr || !DependenciesReady(*data.system)) {
                continue;
            }
            // Set before Initialize, so a replay does not start the same system twice.
            data.initCalled = true;
            KestrionSystem& system = *data.system;
            // The handler and the waiting entry must be in place before Initialize, because a
            // system such as StorageSystem reports from inside it.
            system.onSystemInitialized().Add(_readinessHandlers[i]);
            _initCalled.push_back(&system);
            _awaitingInitResponse.push_back(&system);
            system.Initialize();
            std::erase(_leftToCallInitialize, &system);
        }
    } while (_replayNeeded);
}

bool KestrionSystemsInitializer::DependenciesReady(const KestrionSystem& system) {
    // A system without dependencies passes at once, since all_of is true for an empty range.
    return std::all_of(
        system.dependencies().begin(), system.dependencies().end(),
        [](const DependentSystem& d) { return d.system == nullptr || d.system->Initialized(); });
}

bool KestrionSystemsInitializer::AllReady() const {
    return std::all_of(_sequence.systemsToInitialize.begin(), _sequence.systemsToInitialize.end(),
                       [](const SystemData& d) { return d.system == nullptr || d.system->Initialized(); });
}

void KestrionSystemsInitializer::OnSystemInitialized(std::size_t index) {
    KestrionSystem& system = *_sequence.systemsToInitialize[index].system;
    // Detached on the first report: a system forced ready by its failsafe may report again later,
    // and must not add a second adapter.
    system.onSystemInitialized().Remove(_readinessHandlers[index]);
    std::erase(_awaitingInitResponse, &system);
    // The adapter joins the bus before any further pass, so systems started by that pass can
    // already use its commands.
    if (auto* creator = dynamic_cast<ISubsystemCreatorGeneric*>(&system)) {
        Facade::CreateInstance();
        Facade::Instance()->AddSystem(creator->CreateSubsystem());
    }
    if (AllReady()) {
        Complete();
    } else if (_passRunning) {
        // Starting a nested pass from inside Initialize is avoided; the running loop goes round
        // again instead.
        _replayNeeded = true;
    } else {
        HandleSync();
    }
}

void KestrionSystemsInitializer::Complete() {
    // The flag is set before anyone is told, and the event's subscribers run before the bus is
    // notified.
    _allSystemsInitialized = true;
    _onAllSystemsHandled.Invoke();
    Facade::Instance()->Notify(
        Kestrion::Packages::Subsystem::Initializer::InitializerEvents::AllSystemsInitialized);
}
