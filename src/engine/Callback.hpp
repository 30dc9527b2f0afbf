#pragma once

#include "engine/Log.hpp"
#include "engine/Trackable.hpp"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

template <class Signature>
class Callback;

namespace detail {

// The compiler spells the template argument out in the function's signature, e.g.
// "... [with auto Method = &ns::Listener::OnEvent; ...]" (GCC) or "[Method = &ns::Listener::OnEvent]"
// (Clang); the name is cut from it at compile time, so naming a binding costs nothing at run time.
template <auto Method>
constexpr std::string_view SpelledMethod() {
    return __PRETTY_FUNCTION__;
}

// "Listener::OnEvent": the method with its class, without namespaces; "::" inside template
// arguments does not count.
constexpr std::string_view MethodNameIn(std::string_view spelled) {
    constexpr std::string_view kMarker = "Method = ";
    const std::size_t at = spelled.find(kMarker);
    if (at == std::string_view::npos) {
        return "a bound method";
    }
    std::string_view name = spelled.substr(at + kMarker.size());
    name = name.substr(0, name.find_first_of(";]"));
    if (name.starts_with('&')) {
        name.remove_prefix(1);
    }
    int depth = 0;
    int separators = 0;
    for (std::size_t i = name.size(); i-- > 1;) {
        if (name[i] == '>') {
            ++depth;
        } else if (name[i] == '<') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && name[i - 1] == ':' && ++separators == 2) {
            return name.substr(i + 1);
        }
    }
    return name;
}

template <auto Method>
inline constexpr std::string_view kMethodName = MethodNameIn(SpelledMethod<Method>());

} // namespace detail

// A callable with an identity. Two callbacks bound to the same object and method
// compare equal, so a subscribe/unsubscribe pair made with Bind<&T::M>(this) matches
// without keeping the callback around. A callback made from a lambda is equal only to
// its own copies. A callback bound to a Trackable does nothing once that object is gone.
// Every callback has a debug name for messages: the bound method ("T::M"), or where the
// lambda became a callback.
template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;

    template <class F>
    requires(std::is_invocable_r_v<R, F&, Args...> && !std::is_same_v<std::decay_t<F>, Callback>)
        Callback(F&& function, // NOLINT(google-explicit-constructor): lambdas convert like delegates do
                 const char* file = __builtin_FILE(), int line = __builtin_LINE())
        : _function(std::forward<F>(function)), _file(file), _line(line), _lambdaId(NextLambdaId()) {}

    template <auto Method, class T>
    static Callback Bind(T* object) {
        using M = decltype(Method);
        static_assert(std::is_member_function_pointer_v<M>);
        static_assert(sizeof(M) <= kMethodBytes);
        Callback callback;
        callback._function = [object](Args... args) -> R {
            return (object->*Method)(std::forward<Args>(args)...);
        };
        callback._object = object;
        callback._name = detail::kMethodName<Method>;
        callback._methodType = &typeid(M);
        const M method = Method;
        std::memcpy(callback._method.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<Trackable, T>) {
            callback._life = static_cast<const Trackable*>(object)->LifeToken();
            callback._tracked = true;
        }
        return callback;
    }

    explicit operator bool() const { return static_cast<bool>(_function); }

    // Built only when a message needs it.
    std::string DebugName() const {
        if (!_name.empty()) {
            return std::string(_name);
        }
        std::string_view file = _file != nullptr ? _file : "?";
        file = file.substr(file.find_last_of('/') + 1);
        return "lambda at " + std::string(file) + ":" + std::to_string(_line);
    }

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
    std::string_view _name;
    const char* _file = nullptr; // where a lambda became a callback; a literal of static storage
    int _line = 0;
    const std::type_info* _methodType = nullptr;
    std::array<std::byte, kMethodBytes> _method{};
    std::weak_ptr<const void> _life;
    bool _tracked = false;
    std::uint64_t _lambdaId = 0;
};

namespace detail {

template <class M>
struct BoundMethod;
template <class T, class R, class... Args>
struct BoundMethod<R (T::*)(Args...)> {
    using Object = T;
    using Signature = R(Args...);
};
template <class T, class R, class... Args>
struct BoundMethod<R (T::*)(Args...) const> {
    using Object = const T;
    using Signature = R(Args...);
};

} // namespace detail

// Bind<&T::M>(object): the method is a template argument so that its name is known at
// compile time.
template <auto Method>
Callback<typename detail::BoundMethod<decltype(Method)>::Signature>
Bind(typename detail::BoundMethod<decltype(Method)>::Object* object) {
    return Callback<typename detail::BoundMethod<decltype(Method)>::Signature>::template Bind<Method>(object);
}

// An ordered list of callbacks, as a multicast delegate: adding twice runs twice;
// removing takes out the last matching entry. A notification runs over the list as it
// was when the notification began, so adding or removing inside a callback is safe and
// takes effect at the next notification; callbacks whose object is gone are skipped.
// A handler that throws is logged with its debug name and the others still run: one
// broken listener must not silence the rest. Once all have run, the first failure goes on
// to the raiser, whose own failure path (a start that stops, a fetch reported as failed)
// must still see it.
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
        std::exception_ptr firstFailure;
        for (const Handler& handler : *snapshot) {
            if (!handler.IsAlive()) {
                continue;
            }
            try {
                handler(args...);
            } catch (...) {
                LogMessage(LogSeverity::Error,
                           DescribeCurrentException("event handler " + handler.DebugName() + " failed"));
                if (!firstFailure) {
                    firstFailure = std::current_exception();
                }
            }
        }
        if (firstFailure) {
            std::rethrow_exception(firstFailure);
        }
    }

    void operator()(Args... args) const { Invoke(args...); }

private:
    using List = std::vector<Handler>;
    std::shared_ptr<const List> _list = std::make_shared<List>();
};

} // namespace engine
