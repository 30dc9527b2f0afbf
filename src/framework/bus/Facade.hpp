#pragma once

#include "engine/Callback.hpp"
#include "engine/Context.hpp"
#include "engine/Task.hpp"
#include "framework/bus/Command.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/bus/Event.hpp"
#include "framework/bus/Observer.hpp"
#include "framework/bus/Subsystem.hpp"

#include <any>
#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Kestrion::Packages::Subsystem {

// The command and event bus: one per run, made by the systems initializer. Commands go to
// the adapters serving their group (the newest first); events go to their subscribers, and
// each publication is recorded for subscribers that ask for the history. Main thread only.
class Facade {
public:
    using ExceptionCallback = std::function<void(std::exception_ptr)>;

    // The bus of the current context (engine/Context.hpp).
    static Facade* Instance() { return engine::FindContextSlot<Facade>(); }
    // Makes the bus unless there is one.
    static void CreateInstance() { engine::ContextSlot<Facade>(); }
    static void RemoveInstance();
    // Forgets every adapter, observer, history and SystemAdded listener.
    void ResetInstance();

    // Appends the adapter, lets it name its groups and initialise, makes it the first
    // handler of each of its groups, then tells SystemAdded. A null adapter is refused.
    Subsystem& AddSystem(std::unique_ptr<Subsystem> newSystem);
    template <class T, class... Args>
    T& AddSystem(Args&&... arguments) {
        static_assert(std::is_base_of_v<Subsystem, T>);
        return static_cast<T&>(AddSystem(std::make_unique<T>(std::forward<Args>(arguments)...)));
    }

    // Runs the command on every adapter of its group, the newest first, and drops the
    // answers. Without one it does nothing, or raises CommandHasNoHandler when a receiver
    // is required.
    // A payload that a receiver's handler does not take is rejected (RejectPayload) before any
    // receiver runs.
    void Execute(const Command& command, const std::any& parameters = {}, bool requireReceiver = false);
    // The same with a payload that the command's declaration takes, checked at compile time;
    // an explicit std::any keeps to the checks at run time.
    template <class Group, class Payload, class Argument>
    requires(!std::same_as<std::remove_cvref_t<Argument>, std::any>) void Execute(
        const CommandOf<Group, Payload>& command, Argument&& payload, bool requireReceiver = false) {
        Execute(command, Wrap<Payload>(std::forward<Argument>(payload)), requireReceiver);
    }

    // The answer of the newest adapter of the command's group.
    template <class T>
    T Execute(const Command& command, const std::any& parameters = {}) {
        return ExecuteOn<T>(command, parameters, NewestHandler(command));
    }
    template <class T, class Group, class Payload, class Argument>
    requires(!std::same_as<std::remove_cvref_t<Argument>, std::any>) T
        Execute(const CommandOf<Group, Payload>& command, Argument&& payload) {
        return Execute<T>(command, Wrap<Payload>(std::forward<Argument>(payload)));
    }

    // The answer of the given adapter; an empty answer reads as T{}.
    template <class T>
    T ExecuteOn(const Command& command, const std::any& parameters, Subsystem& subsystem) {
        return Cast<T>(command, subsystem.ExecuteCommand(command, parameters));
    }

    template <class T>
    T ExecuteWithDefault(const Command& command, T defaultValue, const std::any& parameters = {}) {
        Subsystem* handler = FindNewestHandler(command);
        return handler == nullptr ? std::move(defaultValue) : ExecuteOn<T>(command, parameters, *handler);
    }

    template <class T>
    bool ExecuteTry(const Command& command, T& o, const std::any& parameters = {}) {
        Subsystem* handler = FindNewestHandler(command);
        if (handler == nullptr) {
            o = T{};
            return false;
        }
        o = ExecuteOn<T>(command, parameters, *handler);
        return true;
    }

    // Runs now, or once, as soon as an adapter serving the command's group is added. A
    // failure of that later run goes to `ex`; a failure now (other than having no handler)
    // goes to the caller.
    void ExecuteLazy(const Command& command, const std::any& parameters = {},
                     std::function<void()> callback = {}, ExceptionCallback ex = {});
    template <class T>
    void ExecuteLazy(const Command& command, const std::any& parameters, std::function<void(T)> callback,
                     ExceptionCallback ex = {}) {
        RunLazily(
            command,
            [this, &command, parameters, callback = std::move(callback)] {
                T result = Execute<T>(command, parameters);
                if (callback) {
                    callback(std::move(result));
                }
            },
            std::move(ex));
    }

    // Completes with true once the lazy execution has run, or with its error.
    engine::Task<bool> AwaitableExecute(const Command& command, const std::any& parameters = {});
    template <class T>
    engine::Task<T> AwaitableExecute(const Command& command, const std::any& parameters = {}) {
        auto source = std::make_shared<engine::TaskCompletionSource<T>>();
        ExecuteLazy<T>(
            command, parameters, [source](T result) { source->TrySetResult(std::move(result)); },
            [source](std::exception_ptr error) { source->TrySetException(std::move(error)); });
        return source->GetTask();
    }

    void Notify(const Event& e);
    template <class T>
    void Notify(const Event& e, const T& value) {
        // Held here: a subscriber may reset the bus while the notification runs.
        const std::shared_ptr<Observer<T>> observer = GetOrCreateObserver<T>(e);
        observer->Notify(value);
        if (e.KeepsHistory()) {
            GetOrCreateHistory(e).push_back(std::make_unique<EventHistoryItem<T>>(value));
        }
    }

    // singleUse: removed after the first notification that calls it. history: first
    // replays what was published before (single use: only the newest, and then it does
    // not subscribe at all).
    void AddSubscriber(const Event& e, Subscriber<>::Func a, SubscriberHolder holder = {},
                       bool singleUse = false, bool history = false);
    template <class T>
    void AddSubscriber(const Event& e, typename Subscriber<T>::Func a, SubscriberHolder holder = {},
                       bool singleUse = false, bool history = false) {
        const std::shared_ptr<Observer<T>> observer = GetOrCreateObserver<T>(e);
        if (history && Replay<T>(e, a, singleUse)) {
            return;
        }
        observer->AddSubscriber(std::make_unique<Subscriber<T>>(std::move(a), std::move(holder)), singleUse);
    }

    void RemoveSubscribers(const Event& e, const SubscriberHolder& holder);
    template <class T>
    void RemoveSubscribers(const Event& e, const SubscriberHolder& holder) {
        if (FindObserver(e) != nullptr) {
            GetOrCreateObserver<T>(e)->RemoveSubscribers(holder);
        }
    }

    // Drops the observers nobody subscribes to (an observer in the middle of a notification stays).
    void RemoveUnusedObservers();

    std::shared_ptr<Observer<>> GetOrCreateObserver(const Event& e) { return GetOrCreateObserverOf<void>(e); }
    template <class T>
    std::shared_ptr<Observer<T>> GetOrCreateObserver(const Event& e) {
        return GetOrCreateObserverOf<T>(e);
    }
    std::vector<std::unique_ptr<EventHistoryItemBase>>& GetOrCreateHistory(const Event& e);

    const std::vector<std::unique_ptr<Subsystem>>& Systems() const { return _systems; }
    // Told of every adapter added, at the end of AddSystem.
    engine::Event<Subsystem&>& SystemAdded() { return _systemAdded; }

private:
    struct LazyExecution {
        engine::Callback<void(Subsystem&)> handler;
    };

    Subsystem* FindNewestHandler(const Command& command) const;
    Subsystem& NewestHandler(const Command& command) const;
    ObserverBase* FindObserver(const Event& e) const;
    void RunLazily(const Command& command, std::function<void()> run, ExceptionCallback ex);
    [[noreturn]] static void ThrowKindMismatch(const Event& e);

    template <class Payload, class Argument>
    static std::any Wrap(Argument&& payload) {
        static_assert(PayloadTraits<Payload>::template kTakes<Argument>,
                      "the command takes another payload (see its group's declaration)");
        return PayloadTraits<Payload>::Wrap(std::forward<Argument>(payload));
    }

    template <class T>
    static T Cast(const Command& command, std::any result) {
        if (!result.has_value()) {
            if constexpr (std::is_default_constructible_v<T>) {
                return T{};
            } else {
                throw CommandReturnTypeInvalid(command, typeid(T), typeid(void));
            }
        }
        if (T* value = std::any_cast<T>(&result)) {
            return std::move(*value);
        }
        throw CommandReturnTypeInvalid(command, typeid(T), result.type());
    }

    // The event's kind (no value, or values of T) is fixed by the observer made first.
    template <class T>
    std::shared_ptr<Observer<T>> GetOrCreateObserverOf(const Event& e) {
        auto found = _eventsLinker.find(&e);
        if (found == _eventsLinker.end()) {
            auto observer = std::make_shared<Observer<T>>();
            _eventsLinker.emplace(&e, observer);
            e.Initialize();
            return observer;
        }
        auto typed = std::dynamic_pointer_cast<Observer<T>>(found->second);
        if (typed == nullptr) {
            ThrowKindMismatch(e);
        }
        return typed;
    }

    // Runs `a` for the recorded publications; true when a single-use subscription is thereby used up.
    template <class T>
    bool Replay(const Event& e, const typename Subscriber<T>::Func& a, bool singleUse) {
        const auto found = _eventsHistory.find(&e);
        if (found == _eventsHistory.end() || found->second.empty()) {
            return false;
        }
        const auto& items = found->second;
        auto call = [&a](const EventHistoryItemBase& item) {
            if constexpr (std::is_void_v<T>) {
                a();
            } else {
                a(static_cast<const EventHistoryItem<T>&>(item).Value);
            }
        };
        if (singleUse) {
            call(*items.back());
            return true;
        }
        // By index: `a` may publish this event again and so grow the history.
        const std::size_t count = items.size();
        for (std::size_t i = 0; i < count && i < items.size(); ++i) {
            call(*items[i]);
        }
        return false;
    }

    std::vector<std::unique_ptr<Subsystem>> _systems;
    std::unordered_map<std::type_index, std::vector<Subsystem*>> _commandsLinker;
    std::unordered_map<const Event*, std::shared_ptr<ObserverBase>> _eventsLinker;
    std::unordered_map<const Event*, std::vector<std::unique_ptr<EventHistoryItemBase>>> _eventsHistory;
    engine::Event<Subsystem&> _systemAdded;
    std::vector<std::shared_ptr<LazyExecution>> _lazyExecutions;
};

} // namespace Kestrion::Packages::Subsystem
