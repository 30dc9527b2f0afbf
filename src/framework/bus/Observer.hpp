#pragma once

#include "engine/Callback.hpp"
#include "engine/Trackable.hpp"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Kestrion::Packages::Subsystem {

// The owner of a subscription, by which it is removed again. An owner that is an engine
// object (a component, a scene object) is also watched: once it is gone its subscriptions
// are never called, even when it forgot to remove them.
class SubscriberHolder {
public:
    SubscriberHolder() = default;
    SubscriberHolder(std::nullptr_t) {} // NOLINT(google-explicit-constructor): "no holder"

    template <class T>
    SubscriberHolder(const T* object) { // NOLINT(google-explicit-constructor): any object may hold
        if (object == nullptr) {
            return;
        }
        // The most derived address, so that every base pointer of one object names the same holder.
        if constexpr (std::is_polymorphic_v<T>) {
            _object = dynamic_cast<const void*>(object);
        } else {
            _object = object;
        }
        if constexpr (std::is_base_of_v<engine::Trackable, T>) {
            _life = static_cast<const engine::Trackable*>(object)->LifeToken();
            _tracked = true;
        }
    }

    const void* Object() const { return _object; }
    bool IsAlive() const { return !_tracked || !_life.expired(); }

private:
    const void* _object = nullptr;
    std::weak_ptr<const void> _life;
    bool _tracked = false;
};

class SubscriberBase {
public:
    explicit SubscriberBase(SubscriberHolder holder) : _holder(std::move(holder)) {}
    SubscriberBase(const SubscriberBase&) = delete;
    SubscriberBase& operator=(const SubscriberBase&) = delete;
    virtual ~SubscriberBase() = default;

    const SubscriberHolder& Holder() const { return _holder; }
    // False once its holder, or the object its callback is bound to, is gone.
    virtual bool IsAlive() const { return _holder.IsAlive(); }

private:
    friend class ObserverBase;
    SubscriberHolder _holder;
    bool _singleUse = false;
    bool _spent = false;   // a single-use subscriber that has been called
    bool _removed = false; // its holder asked to leave; it goes at the next notification
};

template <class T = void>
class Subscriber : public SubscriberBase {
public:
    using Func = engine::Callback<void(T)>;

    Subscriber(Func notifyFunc, SubscriberHolder holder)
        : SubscriberBase(std::move(holder)), NotifyFunc(std::move(notifyFunc)) {}

    virtual void Notify(const T& value) { NotifyFunc(value); }
    bool IsAlive() const override { return SubscriberBase::IsAlive() && NotifyFunc.IsAlive(); }

    Func NotifyFunc;
};

template <>
class Subscriber<void> : public SubscriberBase {
public:
    using Func = engine::Callback<void()>;

    Subscriber(Func notifyFunc, SubscriberHolder holder)
        : SubscriberBase(std::move(holder)), NotifyFunc(std::move(notifyFunc)) {}

    virtual void Notify() { NotifyFunc(); }
    bool IsAlive() const override { return SubscriberBase::IsAlive() && NotifyFunc.IsAlive(); }

    Func NotifyFunc;
};

// The subscribers of one event. New subscriptions wait in a pending list and removals are
// only marked, so the active list never changes while a notification runs: a subscriber
// may subscribe, unsubscribe or publish the same event again (a nested notification) at any
// time. Pending changes are applied when no notification of the event is running.
class ObserverBase {
public:
    ObserverBase() = default;
    ObserverBase(const ObserverBase&) = delete;
    ObserverBase& operator=(const ObserverBase&) = delete;
    virtual ~ObserverBase() = default;

    // Active subscribers from the next notification on, not during a running one.
    void AddSubscriber(std::unique_ptr<SubscriberBase> subscriber, bool singleUse);
    // Pending subscriptions of the holder go at once; active ones after the running (or the
    // next) notification.
    void RemoveSubscribers(const SubscriberHolder& holder);
    // Active plus pending subscribers.
    std::size_t SubscriberCount() const { return _subscribers.size() + _toAdd.size(); }
    bool Notifying() const { return _notifying > 0; }

protected:
    template <class Call>
    void NotifyAll(const Call& call) {
        if (_notifying == 0) {
            ApplyPending();
        }
        ++_notifying;
        const NotificationScope scope(*this);
        // Safe to walk while subscribers run: the list only changes at depth 0.
        for (const std::unique_ptr<SubscriberBase>& subscriber : _subscribers) {
            if (subscriber->_spent || !subscriber->IsAlive()) {
                continue;
            }
            if (subscriber->_singleUse) {
                subscriber->_spent = true;
            }
            call(*subscriber);
        }
    }

private:
    struct NotificationScope {
        explicit NotificationScope(ObserverBase& observer) : _observer(observer) {}
        NotificationScope(const NotificationScope&) = delete;
        NotificationScope& operator=(const NotificationScope&) = delete;
        ~NotificationScope() {
            if (--_observer._notifying == 0) {
                _observer.DropFinished();
            }
        }
        ObserverBase& _observer;
    };

    void ApplyPending();
    void DropFinished();

    std::vector<std::unique_ptr<SubscriberBase>> _subscribers;
    std::vector<std::unique_ptr<SubscriberBase>> _toAdd;
    int _notifying = 0; // depth of running notifications of this event
};

// The observer of an event that carries values of type T (or none, for Observer<>).
template <class T = void>
class Observer : public ObserverBase {
public:
    void AddSubscriber(std::unique_ptr<Subscriber<T>> subscriber, bool singleUse) {
        ObserverBase::AddSubscriber(std::move(subscriber), singleUse);
    }

    void Notify(const T& value) {
        NotifyAll(
            [&value](SubscriberBase& subscriber) { static_cast<Subscriber<T>&>(subscriber).Notify(value); });
    }
};

template <>
class Observer<void> : public ObserverBase {
public:
    void AddSubscriber(std::unique_ptr<Subscriber<>> subscriber, bool singleUse) {
        ObserverBase::AddSubscriber(std::move(subscriber), singleUse);
    }

    void Notify() {
        NotifyAll([](SubscriberBase& subscriber) { static_cast<Subscriber<>&>(subscriber).Notify(); });
    }
};

class EventHistoryItemBase {
public:
    EventHistoryItemBase() = default;
    EventHistoryItemBase(const EventHistoryItemBase&) = delete;
    EventHistoryItemBase& operator=(const EventHistoryItemBase&) = delete;
    virtual ~EventHistoryItemBase() = default;
};

// One past publication: the value for valued events, nothing for EventHistoryItem<>.
template <class T = void>
class EventHistoryItem : public EventHistoryItemBase {
public:
    explicit EventHistoryItem(T value) : Value(std::move(value)) {}
    T Value;
};

template <>
class EventHistoryItem<void> : public EventHistoryItemBase {};

} // namespace Kestrion::Packages::Subsystem
