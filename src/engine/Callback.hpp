#pragma once

#include "engine/Trackable.hpp"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

template <class Signature>
class Callback;

// A callable with an identity. Two callbacks bound to the same object and method
// compare equal, so a subscribe/unsubscribe pair made with Bind(this, &T::M) matches
// without keeping the callback around. A callback made from a lambda is equal only to
// its own copies. A callback bound to a Trackable does nothing once that object is gone.
template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;

    template <class F>
    requires(std::is_invocable_r_v<R, F&, Args...> && !std::is_same_v<std::decay_t<F>, Callback>)
        Callback(F&& function) // NOLINT(google-explicit-constructor): lambdas convert like delegates do
        : _function(std::forward<F>(function)), _lambdaId(NextLambdaId()) {}

    template <class T, class M>
    static Callback Bind(T* object, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        static_assert(sizeof(M) <= kMethodBytes);
        Callback callback;
        callback._function = [object, method](Args... args) -> R {
            return (object->*method)(std::forward<Args>(args)...);
        };
        callback._object = object;
        callback._methodType = &typeid(M);
        std::memcpy(callback._method.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<Trackable, T>) {
            callback._life = static_cast<const Trackable*>(object)->LifeToken();
            callback._tracked = true;
        }
        return callback;
    }

    explicit operator bool() const { return static_cast<bool>(_function); }

    // True while the callback may run: set, and its bound object (if tracked) alive.
    bool IsAlive() const { return _function && (!_tracked || !_life.expired()); }

    // A callback whose bound object is gone does nothing (a non-void one gives R{}):
    // a stored callback must never call into a destroyed object.
    R operator()(Args... args) const {
        if (_tracked && _life.expired()) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return _function(std::forward<Args>(args)...);
    }

    friend bool operator==(const Callback& a, const Callback& b) {
        if (a._lambdaId != 0 || b._lambdaId != 0) {
            return a._lambdaId == b._lambdaId;
        }
        if (a._object == nullptr || b._object == nullptr) {
            return a._object == b._object && !a._function && !b._function;
        }
        return a._object == b._object && *a._methodType == *b._methodType && a._method == b._method;
    }

private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

    static std::uint64_t NextLambdaId() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    std::function<R(Args...)> _function;
    const void* _object = nullptr;
    const std::type_info* _methodType = nullptr;
    std::array<std::byte, kMethodBytes> _method{};
    std::weak_ptr<const void> _life;
    bool _tracked = false;
    std::uint64_t _lambdaId = 0;
};

template <class T, class R, class... Args>
Callback<R(Args...)> Bind(T* object, R (T::*method)(Args...)) {
    return Callback<R(Args...)>::Bind(object, method);
}

template <class T, class R, class... Args>
Callback<R(Args...)> Bind(const T* object, R (T::*method)(Args...) const) {
    return Callback<R(Args...)>::Bind(object, method);
}

// An ordered list of callbacks, as a multicast delegate: adding twice runs twice;
// removing takes out the last matching entry. A notification runs over the list as it
// was when the notification began, so adding or removing inside a callback is safe and
// takes effect at the next notification; callbacks whose object is gone are skipped.
template <class... Args>
class Event {
public:
    using Handler = Callback<void(Args...)>;

    void Add(Handler handler) {
        if (!handler) {
            return;
        }
        auto next = std::make_shared<List>(*_list);
        next->push_back(std::move(handler));
        _list = std::move(next);
    }

    void Remove(const Handler& handler) {
        for (auto it = _list->rbegin(); it != _list->rend(); ++it) {
            if (*it == handler) {
                auto next = std::make_shared<List>(*_list);
                next->erase(next->begin() + (std::distance(_list->begin(), it.base()) - 1));
                _list = std::move(next);
                return;
            }
        }
    }

    void Clear() { _list = std::make_shared<List>(); }
    bool Empty() const { return _list->empty(); }
    std::size_t Count() const { return _list->size(); }

    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = _list;
        for (const Handler& handler : *snapshot) {
            if (handler.IsAlive()) {
                handler(args...);
            }
        }
    }

    void operator()(Args... args) const { Invoke(args...); }

private:
    using List = std::vector<Handler>;
    std::shared_ptr<const List> _list = std::make_shared<List>();
};

} // namespace engine
