/*
 * Routes commands to the adapters registered for their group, and events to the observers that
 * hold their subscribers. AddSystem fills the table from group to adapters that the Execute calls
 * read. A lazy command with no adapter yet waits as a listener on SystemAdded and runs from inside
 * a later AddSystem; it is held by reference, so it must outlive that wait. Observers and history
 * are keyed by the event's address.
 */
#include "framework/bus/Facade.hpp"

#include "framework/logging/LogChannel.hpp"

#include <algorithm>

namespace Kestrion::Packages::Subsystem {

void Facade::RemoveInstance() {
    if (engine::Context* context = engine::Context::Current()) {
        context->Remove<Facade>();
    }
}

void Facade::ResetInstance() {
    // Group entries are raw pointers to adapters owned by _systems, so they go first and the
    // adapters last. Lazy executions still waiting are dropped unrun, with neither their callback
    // nor their exception callback called.
    _commandsLinker.clear();
    _eventsLinker.clear();
    _eventsHistory.clear();
    _systemAdded.Clear();
    _lazyExecutions.clear();
    _systems.clear();
}

Subsystem& Facade::AddSystem(std::unique_ptr<Subsystem> newSystem) {
    if (newSystem == nullptr) {
        throw std::invalid_argument("Facade::AddSystem: no adapter to add");
    }
    Subsystem& added = *_systems.emplace_back(std::move(newSystem));
    added.AddSupportedCommandGroups();
    added.Initialize();
    for (const std::type_index& group : added.Commands) {
        // With A already serving the group, adding B gives [B, A], so front() then yields B.
        std::vector<Subsystem*>& handlers = _commandsLinker[group];
        handlers.insert(handlers.begin(), &added);
    }
    // Comes last because waiting lazy executions run from here and look the new adapter up in
    // _commandsLinker.
    _systemAdded.Invoke(added);
    return added;
}

Subsystem* Facade::FindNewestHandler(const Command& command) const {
    const auto found = _commandsLinker.find(command.Group());
    if (found == _commandsLinker.end() || found->second.empty()) {
        return nullptr;
    }
    return found->second.front();
}

Subsystem& Facade::NewestHandler(const Command& command) const {
    Subsystem* handler = FindNewestHandler(command);
    if (handler == nullptr) {
        throw CommandHasNoHandler(command);
    }
    return *handler;
}

void Facade::Execute(const Command& command, const std::any& parameters, bool requireReceiver) {
    const auto found = _commandsLinker.find(command.Group());
    if (found == _commandsLinker.end() || found->second.empty()) {
        if (requireReceiver) {
            throw CommandHasNoHandler(command);
        }
        return;
    }
    // A copy: an adapter may add another adapter of the same group while it runs.
    const std::vector<Subsystem*> handlers = found->second;
    for (const Subsystem* handler : handlers) {
        handler->CheckPayload(command, parameters);
    }
    for (Subsystem* handler : handlers) {
        handler->ExecuteCommand(command, parameters);
    }
}

void Facade::ExecuteLazy(const Command& command, const std::any& parameters, std::function<void()> callback,
                         ExceptionCallback ex) {
    RunLazily(
        command,
        [this, &command, parameters, callback = std::move(callback)] {
            // A receiver is required, so a missing one raises CommandHasNoHandler instead of
            // letting the callback report success.
            Execute(command, parameters, true);
            if (callback) {
                callback();
            }
        },
        std::move(ex));
}

void Facade::RunLazily(const Command& command, std::function<void()> run, ExceptionCallback ex) {
    if (FindNewestHandler(command) != nullptr) {
        run();
        return;
    }
    auto lazy = std::make_shared<LazyExecution>();
    // Weak, since the handler is stored inside the LazyExecution it refers to; a shared pointer
    // would form a cycle and keep the object alive for good.
    const std::weak_ptr<LazyExecution> weak = lazy;
    lazy->handler = [this, weak, &command, run = std::move(run), ex = std::move(ex)](Subsystem& added) {
        const std::shared_ptr<LazyExecution> self = weak.lock();
        if (self == nullptr || !added.SupportsCommand(command)) {
            return;
        }
        // Leaves before it runs, so the command runs once even when it fails.
        _systemAdded.Remove(self->handler);
        std::erase(_lazyExecutions, self);
        try {
            run();
        } catch (...) {
            if (ex) {
                ex(std::current_exception());
            } else {
                SubsystemLogger::Error("lazy execution of " + command.ToString() + " failed", {"Facade"});
            }
        }
    };
    _systemAdded.Add(lazy->handler);
    _lazyExecutions.push_back(std::move(lazy));
}

engine::Task<bool> Facade::AwaitableExecute(const Command& command, const std::any& parameters) {
    auto source = std::make_shared<engine::TaskCompletionSource<bool>>();
    ExecuteLazy(
        command, parameters, [source] { source->TrySetResult(true); },
        [source](std::exception_ptr error) { source->TrySetException(std::move(error)); });
    return source->GetTask();
}

void Facade::Notify(const Event& e) {
    // Held here: a subscriber may reset the bus while the notification runs.
    const std::shared_ptr<Observer<>> observer = GetOrCreateObserver(e);
    observer->Notify();
    // Recorded after delivery: a subscriber that asks for history during this notification does
    // not get this publication replayed, and a publication of the same event from inside it is
    // recorded first.
    if (e.KeepsHistory()) {
        GetOrCreateHistory(e).push_back(std::make_unique<EventHistoryItem<>>());
    }
}

void Facade::AddSubscriber(const Event& e, Subscriber<>::Func a, SubscriberHolder holder, bool singleUse,
                           bool history) {
    AddSubscriber<void>(e, std::move(a), std::move(holder), singleUse, history);
}

void Facade::RemoveSubscribers(const Event& e, const SubscriberHolder& holder) {
    RemoveSubscribers<void>(e, holder);
}

void Facade::RemoveUnusedObservers() {
    // The next use of a dropped event makes a new observer and calls Initialize again, so
    // Initialize must bear repeating. The recorded history stays.
    std::erase_if(_eventsLinker, [](const auto& entry) {
        return entry.second->SubscriberCount() == 0 && !entry.second->Notifying();
    });
}

std::vector<std::unique_ptr<EventHistoryItemBase>>& Facade::GetOrCreateHistory(const Event& e) {
    return _eventsHistory[&e];
}

// Creates nothing, so removing subscribers from an event without an observer neither makes one nor
// runs Initialize.
ObserverBase* Facade::FindObserver(const Event& e) const {
    const auto found = _eventsLinker.find(&e);
    return found == _eventsLinker.end() ? nullptr : found->second.get();
}

// Reached when, say, an event first notified with a bool is later subscribed to without a value.
void Facade::ThrowKindMismatch(const Event& e) {
    throw std::logic_error("[Facade] - " + e.ToString() + " is used with another kind of value");
}

} // namespace Kestrion::Packages::Subsystem
